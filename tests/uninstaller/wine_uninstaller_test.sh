#!/usr/bin/env bash
# uninstaller.exe under Wine against a prefix prepared here: Start-menu folder with three
# shell links, desktop link and the uninstall key (reg add). The confirmation box (caption
# "Внимание " in Windows-1251) is answered on the virtual display. Cases: No changes
# nothing; Yes removes the three links, the desktop link and the key with its subkeys;
# extra files keep the folder; a second run is harmless; a folder name in Cyrillic; a
# folder name leading out of the Start menu is refused.
# Usage: wine_uninstaller_test.sh UNINSTALLER_EXE MAKE_SHORTCUT_EXE
set -euo pipefail
exe=$1
make_shortcut=$2
. "$(dirname "$0")/answer_box.sh"
use_test_display
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver64
[ -x "$wine" ] || fail "$wine missing (package wine64)"

work=$(mktemp -d /tmp/kiosk-wine-test.XXXXXX)
export WINEPREFIX=$work/prefix HOME=$work/home WINEDEBUG=-all
# No Mono or Gecko installer dialogs at the first start, no desktop files made from links.
export WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe=d'
# Wine runs in a Russian UTF-8 locale of our own: ANSI code page 1251, as on a Russian
# Windows, and Cyrillic Unix file names.
mkdir -p "$work/locale"
localedef -i ru_RU -f UTF-8 "$work/locale/ru_RU.UTF-8" || fail "localedef ru_RU.UTF-8 failed"
ru=(env LOCPATH="$work/locale" LC_ALL=ru_RU.UTF-8)
mkdir -p "$HOME"
cleanup() {
    "$wineserver" -k 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
cp "$exe" "$make_shortcut" "$work/"
exe=$work/$(basename "$exe")
make_shortcut=$work/$(basename "$make_shortcut")

echo "== preparing the prefix"
timeout 180 "${ru[@]}" "$wine" wineboot --init >/dev/null 2>&1 || fail "wineboot failed"
user=$(cd "$WINEPREFIX/drive_c/users" && ls | grep -vx Public | head -1)
[ -n "$user" ] || fail "no user folder in the prefix"
profile=$WINEPREFIX/drive_c/users/$user
programs="$profile/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
desktop=$profile/Desktop
win_programs="C:\\users\\$user\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs"
win_desktop="C:\\users\\$user\\Desktop"
[ -d "$programs" ] && [ -d "$desktop" ] || fail "prefix lacks the Programs or Desktop folder"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vimbo 2.17'
BOX_CAPTION='Внимание '
YES=Return
NO='Tab Return' # from the default Yes button to No

wine_reg() { timeout 60 "${ru[@]}" "$wine" reg "$@" >/dev/null 2>&1; }
key_exists() { wine_reg query "$key"; }

# install FOLDER_NAME: what the installation creates.
install() {
    local group="$win_programs\\$1" name
    mkdir -p "$programs/$1"
    for name in "Vimbo 2.17" "Uninstall_Vimbo 2.17" "Help Vimbo 2.17"; do
        timeout 60 "${ru[@]}" "$wine" "$make_shortcut" "$group\\$name.lnk" 'C:\Vimbo\kiosk.exe' "$name" || fail "make_shortcut failed"
    done
    timeout 60 "${ru[@]}" "$wine" "$make_shortcut" "$win_desktop\\Vimbo 2.17.lnk" 'C:\Vimbo\kiosk.exe' "Vimbo 2.17" || fail "make_shortcut failed"
    wine_reg add "$key" /v Nazva_Papki /t REG_SZ /d "$1" /f || fail "reg add failed"
    wine_reg add "$key\\Details" /v Note /t REG_SZ /d kept-until-uninstall /f || fail "reg add failed"
}

links() {
    local group="$programs/$1"
    echo "$group/Vimbo 2.17.lnk" "$group/Uninstall_Vimbo 2.17.lnk" "$group/Help Vimbo 2.17.lnk" "$desktop/Vimbo 2.17.lnk"
}

snapshot() {
    (cd "$profile" && find . -printf '%p %s\n' | sort)
    timeout 60 "${ru[@]}" "$wine" reg query "$key" /s 2>/dev/null || true
}

run_uninstaller() { ANSWER_KEYS=$1 run_answered 90 "${ru[@]}" "$wine" "$exe"; }

install "Vimbo 2.17"
group="$programs/Vimbo 2.17"
for f in "$group/Vimbo 2.17.lnk" "$group/Uninstall_Vimbo 2.17.lnk" "$group/Help Vimbo 2.17.lnk" \
    "$desktop/Vimbo 2.17.lnk"; do expect_exists "$f"; done
key_exists || fail "reg add did not create the key"

echo "== No changes nothing"
before=$(snapshot)
run_uninstaller "$NO"
[ "$(snapshot)" = "$before" ] || fail "answering No changed files or keys"

echo "== Yes: the links and the key go, an extra file keeps the folder"
echo notes >"$group/notes.txt"
run_uninstaller "$YES"
for f in "$group/Vimbo 2.17.lnk" "$group/Uninstall_Vimbo 2.17.lnk" "$group/Help Vimbo 2.17.lnk" \
    "$desktop/Vimbo 2.17.lnk"; do expect_gone "$f"; done
expect_exists "$group/notes.txt"
! key_exists || fail "the uninstall key is still there"
wine_reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion' || fail "a parent key was removed"

echo "== A second run is harmless and leaves no empty key"
before=$(cd "$profile" && find . | sort)
run_uninstaller "$YES"
[ "$(cd "$profile" && find . | sort)" = "$before" ] || fail "the second run changed files"
! key_exists || fail "the second run left the key it opened"

echo "== A Cyrillic folder name; the emptied folder goes"
install "Игровой зал"
run_uninstaller "$YES"
expect_gone "$programs/Игровой зал"
expect_gone "$desktop/Vimbo 2.17.lnk"
! key_exists || fail "the uninstall key is still there"
expect_exists "$programs"

echo "== A folder name leading out of the Start menu is refused"
for name in '..' '..\..' 'C:\Vimbo' '.. '; do
    wine_reg add "$key" /v Nazva_Papki /t REG_SZ /d "$name" /f || fail "reg add failed"
    echo decoy >"$programs/../Vimbo 2.17.lnk"
    mkdir -p "$WINEPREFIX/drive_c/Vimbo" && echo decoy >"$WINEPREFIX/drive_c/Vimbo/Vimbo 2.17.lnk"
    echo decoy >"$programs/Vimbo 2.17.lnk"
    run_uninstaller "$YES"
    expect_exists "$programs/../Vimbo 2.17.lnk"
    expect_exists "$WINEPREFIX/drive_c/Vimbo/Vimbo 2.17.lnk"
    expect_gone "$programs/Vimbo 2.17.lnk" # an empty name means the Programs folder itself
    expect_exists "$programs"
    ! key_exists || fail "the uninstall key is still there"
done
echo "PASS"
