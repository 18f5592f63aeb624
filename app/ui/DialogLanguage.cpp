#include "DialogLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <array>
#include <memory>

namespace {

// Language indexes of the message table and the locale names Qt's files use.
constexpr std::array<const char *, 11> kLocales = {"ru", "en", "be", "mn", "pl", "uz",
                                                   "uk", "bg", "kk", "az", "ka"};

struct ButtonText
{
    const char *source;                // Qt's source text in the QPlatformTheme context
    std::array<const char *, 11> text; // by language index; null: Qt's translation or English
};

// The buttons our boxes and dialogs show, for the languages Qt has no translation of.
constexpr ButtonText kButtons[] = {
    {"&Yes", {nullptr, nullptr, "&Так", "&Тийм", nullptr, "&Ҳа", nullptr, nullptr, "&Иә", "&Bəli", "&დიახ"}},
    {"&No", {nullptr, nullptr, "&Не", "&Үгүй", nullptr, "&Йўқ", nullptr, nullptr, "&Жоқ", "&Xeyr", "&არა"}},
    {"OK", {nullptr, nullptr, "ОК", "ОК", nullptr, "ОК", nullptr, nullptr, "ОК", "OK", "OK"}},
    {"Cancel",
     {nullptr, nullptr, "Адмяніць", "Цуцлах", nullptr, "Бекор қилиш", nullptr, nullptr, "Бас тарту", "İmtina",
      "გაუქმება"}},
    {"Close",
     {nullptr, nullptr, "Закрыць", "Хаах", nullptr, "Ёпиш", nullptr, nullptr, "Жабу", "Bağla", "დახურვა"}},
    {"Save",
     {nullptr, nullptr, "Захаваць", "Хадгалах", nullptr, "Сақлаш", nullptr, nullptr, "Сақтау", "Saxla",
      "შენახვა"}},
    {"Open", {nullptr, nullptr, "Адкрыць", "Нээх", nullptr, "Очиш", nullptr, nullptr, "Ашу", "Aç", "გახსნა"}},
};

/// Our own texts of the standard buttons for one language.
class ButtonTranslator : public QTranslator
{
public:
    explicit ButtonTranslator(int language) : m_language(language) {}

    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (qstrcmp(context, "QPlatformTheme") != 0)
            return {};
        for (const ButtonText &b : kButtons)
            if (qstrcmp(b.source, sourceText) == 0 && b.text[m_language])
                return QString::fromUtf8(b.text[m_language]);
        return {};
    }
    bool isEmpty() const override { return false; }

private:
    int m_language;
};

std::unique_ptr<QTranslator> g_qt;
std::unique_ptr<QTranslator> g_own;

} // namespace

void DialogLanguage::apply(int languageIndex)
{
    if (g_qt)
        QCoreApplication::removeTranslator(g_qt.get());
    if (g_own)
        QCoreApplication::removeTranslator(g_own.get());
    g_qt.reset();
    g_own.reset();
    if (languageIndex < 0 || languageIndex >= int(kLocales.size()) || !QCoreApplication::instance())
        return;
    auto qt = std::make_unique<QTranslator>();
    if (qt->load(QStringLiteral("qtbase_") + QLatin1String(kLocales[languageIndex]),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        g_qt = std::move(qt);
        QCoreApplication::installTranslator(g_qt.get());
    }
    g_own = std::make_unique<ButtonTranslator>(languageIndex);
    QCoreApplication::installTranslator(g_own.get());
}
