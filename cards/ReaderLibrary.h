#pragma once

#include "cards/SerialSource.h"

#include <QString>
#include <memory>

/// The outside card-reader library "function.dll" in the data folder, loaded with
/// dlopen: any shared library exporting UL_Request(uint8_t mode, char16_t snr[64])
/// returning a 32-bit result (0 = a card). On x86-64 Linux there is one calling
/// convention, so the Windows stdcall of the original needs no counterpart.
class ReaderLibrary : public SerialSource
{
public:
    static constexpr char kFileName[] = "function.dll";
    static constexpr char kFunctionName[] = "UL_Request";

    enum class Problem
    {
        None,
        LibraryMissing,
        FunctionMissing
    };

    // Loads the library from the data folder; check problem() before use.
    explicit ReaderLibrary(const QString &dataFolder);
    ~ReaderLibrary() override;
    ReaderLibrary(const ReaderLibrary &) = delete;
    ReaderLibrary &operator=(const ReaderLibrary &) = delete;

    Problem problem() const { return m_problem; }
    const QString &path() const { return m_path; }
    int32_t request(char16_t *buffer) override; // never called when problem() is not None

private:
    using Request = int32_t (*)(uint8_t mode, char16_t *snr);
    QString m_path;
    void *m_handle = nullptr;
    Request m_request = nullptr;
    Problem m_problem = Problem::None;
};
