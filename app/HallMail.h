#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>

struct CashDay;
class Hall;
class MailNotices;
class MailSender;
class WorkbookOutput;

/// The hall's e-mail notices and close-of-cash workbook: builds the workbook of a
/// closed day (KnigaZakrKassy) in the workbook folder and shows or prints it, sends
/// the report of the close by e-mail, shows a stored day again (Button_PokZD), and
/// connects the start, game-start and visitor notices to the hall.
class HallMail : public QObject
{
    Q_OBJECT
public:
    explicit HallMail(Hall &hall, QObject *parent = nullptr);
    ~HallMail() override;

    MailNotices &notices() { return *m_notices; }
    MailSender &sender() { return *m_sender; }
    WorkbookOutput &workbookOutput() { return *m_output; }

    // Where workbooks and the desktop entry go (the user's Documents and Desktop folders
    // unless set; tests set their own).
    void setFolders(const QString &documents, const QString &desktop);
    QString workbookFolder() const;

    // The workbook of a closed day, saved and shown or printed as reports go; the path,
    // or empty when it could not be saved (the operator was told why).
    QString closeOfCashWorkbook(const CashDay &day, bool firstIssue);
    // The close's e-mail (after the report): the summary, or the workbook just saved.
    void closeOfCashMail(const CashDay &day);
    // Button_PokZD: the close-of-cash document of the closed day `cashDate` again;
    // message 513 when no closed day has that date or the hall works on the server.
    void showClosedDay(int32_t cashDate);

private:
    Hall &m_hall;
    std::unique_ptr<MailSender> m_sender;
    std::unique_ptr<MailNotices> m_notices;
    std::unique_ptr<WorkbookOutput> m_output;
    QString m_documents;
    QString m_desktop;
    QString m_closedWorkbook; // the workbook of the close under way, for its e-mail
};
