#pragma once

#include <QString>
#include <cstdint>

enum class DatabaseMode : std::uint8_t
{
    Local = 0,
    Server = 2
}; // stored values
enum class MessageDelivery : std::uint8_t
{
    Message = 1,
    Popup = 2
};
enum class PhotoLogMode : std::uint8_t
{
    OnAction = 0,
    OnMotion = 1
};

/// The settings the database, event-log and photo-log code reads. The main window
/// fills it from the settings file (a stored mode byte below 2 is local).
struct DbSettings
{
    // database page
    DatabaseMode mode = DatabaseMode::Local;
    QString serverAddress = QStringLiteral("127.0.0.1"); // Edit_IPServer
    int port = 3050;                                     // SpinEdit_Portt
    QString databaseFile;                                // Edit_FileBD
    int establishmentId = 1;                             // current ZAVED.ID
    QString establishmentName;                           // Edit_Name_Zavd, logged with code 20
    bool singleCardBase = false;                         // CheckBox_EdinBDDK
    bool photosOnlyFromDatabase = false;                 // CheckBox_FotoBD
    bool forbidWorkWithoutServer = false;                // CheckBox_ZaprRabProg
    bool antiCafeHandOver = false;                       // Check_RabAntiKafe
    bool showOnlyOwnLogs = true;                         // CheckBox_LogSvoi (stored and shown only)
    MessageDelivery messages = MessageDelivery::Message; // stored and shown only

    // event log and photo log (administrator page)
    bool logOn = true;       // CheckBox_VestiLog
    int logDays = 30;        // SpinEdit_VestiLogD, 1..60
    bool photoLogOn = false; // CheckBox_VestiFotoLog
    PhotoLogMode photoLogMode = PhotoLogMode::OnAction;
    int photoLogIntervalS = 5;      // SpinEdit_FotoLogTimer, 2..60
    int photoLogSensitivity = 1500; // TrackEdit_FotoLogChustv, 100..10000
    QString photoLogCamera;         // ComboBox_FotoLogKamera (friendly name)
    QString photoLogFolder;         // Edit_FotoLogMesto

    bool isServer() const { return mode == DatabaseMode::Server; }
    // Whether `other` names the same connection: mode, server, port and database file.
    bool sameConnectionAs(const DbSettings &other) const
    {
        return mode == other.mode && serverAddress == other.serverAddress && port == other.port &&
               databaseFile == other.databaseFile;
    }
};
