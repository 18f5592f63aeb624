#pragma once

/// The texts of the standard dialog buttons (Yes, No, OK, Cancel, ...) in the hall's
/// language: Qt's own translations where Qt has the language, our own texts for the
/// languages it lacks.
namespace DialogLanguage {

// Installs the translations for a language index of the message table (0 Russian,
// 1 English, ...); the previous language's are removed.
void apply(int languageIndex);

} // namespace DialogLanguage
