#!/usr/bin/env bash
# The Linux uninstaller against a throw-away home: kiosk-install creates the entries, the
# confirmation box is answered on the virtual display. Cases: No changes nothing; Yes
# removes the three menu entries, the folder when it is empty, the desktop entry and the
# key, nothing else; a second run is harmless; a folder name leading out of the menu is
# refused. Usage: linux_uninstaller_test.sh UNINSTALLER KIOSK_INSTALL
set -euo pipefail
uninstaller=$1
installer=$2
. "$(dirname "$0")/answer_box.sh"
use_test_display

work=$(mktemp -d /tmp/kiosk-uninstaller-test.XXXXXX)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
export XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# A desktop folder named by XDG user-dirs, not the default ~/Desktop.
echo 'XDG_DESKTOP_DIR="$HOME/Arbeitsfläche"' >"$XDG_CONFIG_HOME/user-dirs.dirs"
desktop=$HOME/Arbeitsfläche
apps=$XDG_DATA_HOME/applications
group="$apps/Vimbo 2.17"
keys=$XDG_CONFIG_HOME/kiosk/keys.ini
product_section='[Software\Microsoft\Windows\CurrentVersion\Uninstall\Vimbo 2.17]'
policy_section='[Software\Microsoft\Windows\CurrentVersion\Policies\System]'
BOX_CAPTION='Внимание '
links=("$group/Vimbo 2.17.desktop" "$group/Uninstall_Vimbo 2.17.desktop" "$group/Help Vimbo 2.17.desktop")

snapshot() {
    (cd "$HOME" && find . -path ./.cache -prune -o -path ./.config/kiosk/keys.ini.lock -prune -o -printf '%p %s\n' | sort)
    cat "$keys" 2>/dev/null || true
}

# Installation (the first-run form) and a key of another part of the program.
"$installer" --first-run --program-folder /opt/vimbo || fail "kiosk-install failed"
for f in "${links[@]}" "$desktop/Vimbo 2.17.desktop"; do expect_exists "$f"; done
grep -qxF "$product_section" "$keys" || fail "no product key after installing"
grep -qxF '"Nazva_Papki"="Vimbo 2.17"' "$keys" || fail "no folder name after installing"
grep -qxF 'Exec=/opt/vimbo/uninstaller' "${links[1]}" || fail "uninstall entry does not start the uninstaller"
printf '\n%s\n"DisableTaskMgr"=dword:00000001\n' "$policy_section" >>"$keys"

echo "== No changes nothing"
before=$(snapshot)
ANSWER_KEYS=Escape run_answered 60 "$uninstaller"
[ "$(snapshot)" = "$before" ] || fail "answering No changed files or keys"

echo "== Yes removes the entries, the desktop entry and the key; extra files stay"
echo "notes" >"$group/notes.txt"
ANSWER_KEYS=Return run_answered 60 "$uninstaller"
for f in "${links[@]}" "$desktop/Vimbo 2.17.desktop"; do expect_gone "$f"; done
expect_exists "$group/notes.txt"
! grep -qF "Uninstall\\Vimbo 2.17" "$keys" || fail "product key still there"
grep -qxF "$policy_section" "$keys" || fail "another key was removed"
grep -qxF '"DisableTaskMgr"=dword:00000001' "$keys" || fail "another value was removed"

echo "== A second run is harmless and leaves no empty key behind"
before=$(cd "$HOME" && find . -path ./.cache -prune -o -printf '%p\n' | sort)
ANSWER_KEYS=Return run_answered 60 "$uninstaller"
[ "$(cd "$HOME" && find . -path ./.cache -prune -o -printf '%p\n' | sort)" = "$before" ] || fail "second run changed files"
! grep -qF "Uninstall\\Vimbo 2.17" "$keys" || fail "second run left the product key"

echo "== The first-run installation does not come back; an explicit one does, and goes whole"
"$installer" --first-run --program-folder /opt/vimbo
expect_gone "${links[0]}"
rm "$group/notes.txt"
"$installer" --program-folder /opt/vimbo
expect_exists "${links[0]}"
ANSWER_KEYS=Return run_answered 60 "$uninstaller"
expect_gone "$group"
expect_gone "$desktop/Vimbo 2.17.desktop"
expect_exists "$apps"

echo "== A folder name leading out of the menu folder is refused (read as empty)"
for name in '..' '../..' '/tmp' '.. '; do
    printf '%s\n"Nazva_Papki"="%s"\n' "$product_section" "$name" >"$keys"
    mkdir -p "$apps"
    for f in "$XDG_DATA_HOME/Vimbo 2.17.desktop" "$XDG_DATA_HOME/Uninstall_Vimbo 2.17.desktop" \
        "$apps/Vimbo 2.17.desktop"; do echo decoy >"$f"; done
    ANSWER_KEYS=Return run_answered 60 "$uninstaller"
    expect_exists "$XDG_DATA_HOME/Vimbo 2.17.desktop"
    expect_exists "$XDG_DATA_HOME/Uninstall_Vimbo 2.17.desktop"
    expect_gone "$apps/Vimbo 2.17.desktop" # an empty name means the menu folder itself
    expect_exists "$apps"
done
echo "PASS"
