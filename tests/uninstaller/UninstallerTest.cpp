#include "Uninstaller.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using uninstall::isPlainFolderName;
using uninstall::Uninstaller;

namespace {

// Records every operation in order; lookups answer from the fields.
struct RecordingSystem : uninstall::UninstallSystem
{
    bool answer = true;
    std::string programs = "/home/u/.local/share/applications";
    std::string desktop = "/home/u/Desktop";
    std::string folderName = "Vimbo 2.17";
    std::vector<std::string> calls;

    bool confirmRemoval() override
    {
        calls.push_back("confirm");
        return answer;
    }
    std::string programsFolder() override { return programs; }
    std::string desktopFolder() override { return desktop; }
    std::string readFolderName() override
    {
        calls.push_back("read name");
        return folderName;
    }
    void deleteFile(const std::string &path) override { calls.push_back("delete " + path); }
    void removeEmptyFolder(const std::string &path) override { calls.push_back("rmdir " + path); }
    void deleteProductKey() override { calls.push_back("delete key"); }
};

constexpr uninstall::PathStyle kLinux{'/', ".desktop"};
constexpr uninstall::PathStyle kWindows{'\\', ".lnk"};

using Calls = std::vector<std::string>;

} // namespace

TEST(Uninstaller, AnswerNoDoesNothingElse)
{
    RecordingSystem system;
    system.answer = false;
    Uninstaller(system, kLinux).run();
    EXPECT_EQ(system.calls, Calls{"confirm"});
}

TEST(Uninstaller, AnswerYesRemovesInOrder)
{
    RecordingSystem system;
    Uninstaller(system, kLinux).run();
    const std::string group = "/home/u/.local/share/applications/Vimbo 2.17";
    EXPECT_EQ(system.calls, (Calls{"confirm", "read name", "delete " + group + "/Vimbo 2.17.desktop",
                                   "delete " + group + "/Uninstall_Vimbo 2.17.desktop",
                                   "delete " + group + "/Help Vimbo 2.17.desktop", "rmdir " + group,
                                   "delete /home/u/Desktop/Vimbo 2.17.desktop", "delete key"}));
}

TEST(Uninstaller, WindowsPathsWithAndWithoutTrailingSeparator)
{
    for (const std::string programs :
         {"C:\\Users\\u\\Start Menu\\Programs", "C:\\Users\\u\\Start Menu\\Programs\\"}) {
        RecordingSystem system;
        system.programs = programs;
        system.desktop = "C:\\Users\\u\\Desktop\\";
        system.folderName = "Игровой зал";
        Uninstaller(system, kWindows).run();
        const std::string group = "C:\\Users\\u\\Start Menu\\Programs\\Игровой зал";
        EXPECT_EQ(system.calls, (Calls{"confirm", "read name", "delete " + group + "\\Vimbo 2.17.lnk",
                                       "delete " + group + "\\Uninstall_Vimbo 2.17.lnk",
                                       "delete " + group + "\\Help Vimbo 2.17.lnk", "rmdir " + group,
                                       "delete C:\\Users\\u\\Desktop\\Vimbo 2.17.lnk", "delete key"}))
            << programs;
    }
}

// An empty or refused name: the links are looked for in the Programs folder itself,
// which is never removed.
TEST(Uninstaller, EmptyOrRefusedFolderNameMeansTheProgramsFolder)
{
    for (const std::string name : {"", "..", "../..", "/etc", "..\\..", "C:\\Windows", ".. ", "a/b"}) {
        RecordingSystem system;
        system.folderName = name;
        Uninstaller(system, kLinux).run();
        const std::string programs = "/home/u/.local/share/applications";
        EXPECT_EQ(system.calls, (Calls{"confirm", "read name", "delete " + programs + "/Vimbo 2.17.desktop",
                                       "delete " + programs + "/Uninstall_Vimbo 2.17.desktop",
                                       "delete " + programs + "/Help Vimbo 2.17.desktop",
                                       "delete /home/u/Desktop/Vimbo 2.17.desktop", "delete key"}))
            << "name '" << name << "'";
    }
}

// A failed folder lookup skips that folder's deletions instead of deleting relative to
// the working folder or the root; the key still goes.
TEST(Uninstaller, UnknownFoldersAreSkipped)
{
    RecordingSystem system;
    system.programs.clear();
    system.desktop.clear();
    Uninstaller(system, kLinux).run();
    EXPECT_EQ(system.calls, (Calls{"confirm", "read name", "delete key"}));
}

TEST(Uninstaller, PlainFolderNames)
{
    struct Case
    {
        const char *name;
        bool plain;
    };
    const Case cases[] = {{"Vimbo 2.17", true}, {"Игровой зал", true}, {"a..b", true}, {".menu", true},
                          {"", false},          {".", false},          {"..", false},  {"...", false},
                          {".. ", false},       {" ", false},          {"a/b", false}, {"a\\b", false},
                          {"/abs", false},      {"C:", false},         {"a\nb", false}};
    for (const Case &c : cases)
        EXPECT_EQ(isPlainFolderName(c.name), c.plain) << "'" << c.name << "'";
}
