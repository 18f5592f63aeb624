#!/usr/bin/env bash
# The Debian package: built from the tree by scripts/package.sh, its control data and file
# list checked, unpacked into a throw-away root (dpkg -x) where kiosk-install makes a
# user's entries and the unpacked uninstaller removes them again; lintian reports no errors
# (its warnings are printed). Usage: package_test.sh BUILD_DIR
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
. "$here/answer_box.sh"
use_test_display

work=$(mktemp -d /tmp/kiosk-package-test.XXXXXX)
trap 'rm -rf "$work"' EXIT
deb=$("$repo/scripts/package.sh" "$build") || fail "scripts/package.sh failed"
[ -f "$deb" ] || fail "no package at '$deb'"
echo "== $deb"

info=$(dpkg-deb --info "$deb")
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = kiosk ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture: $(field Architecture)"
depends=$(field Depends)
names=$(tr ',|' '\n\n' <<<"$depends" | sed -e 's/(.*//' -e 's/ //g')
for lib in libc6 libstdc++6 libqt6core6 libqt6widgets6 qt6-qpa-plugins; do
    grep -qxF "$lib" <<<"$names" || fail "Depends lacks $lib: $depends"
done
echo "$info" | grep -q 'md5sums' || fail "no md5sums in the control archive"

contents=$(dpkg-deb --contents "$deb")
for path in ./usr/lib/kiosk/kiosk ./usr/lib/kiosk/uninstaller ./usr/lib/kiosk/kiosk-install \
    ./usr/lib/kiosk/recordtool ./usr/lib/kiosk/kiosk-session ./usr/bin/kiosk ./usr/bin/kiosk-uninstall \
    ./usr/bin/kiosk-install ./usr/share/xsessions/vimbo-kiosk.desktop ./usr/share/doc/kiosk/copyright \
    ./usr/share/doc/kiosk/changelog.gz; do
    grep -qE "[[:space:]]$path( ->|$)" <<<"$contents" || fail "package lacks $path"
done
[ -z "$(awk '$2 != "root/root"' <<<"$contents")" ] || fail "a file is not owned by root/root"

echo "== unpacked into a throw-away root"
target=$work/root
dpkg -x "$deb" "$target"
for p in kiosk uninstaller kiosk-install recordtool kiosk-session; do
    [ -x "$target/usr/lib/kiosk/$p" ] || fail "$p is not executable"
done
[ "$(readlink "$target/usr/bin/kiosk")" = ../lib/kiosk/kiosk ] || fail "/usr/bin/kiosk does not lead to the program"
grep -qx 'Name=Vimbo 2.17 kiosk' "$target/usr/share/xsessions/vimbo-kiosk.desktop" || fail "session entry lacks its name"
# recordtool without arguments prints its usage: the unpacked program loads its libraries.
usage=$("$target/usr/lib/kiosk/recordtool" 2>&1 || true)
grep -q '^usage: recordtool' <<<"$usage" || fail "the unpacked recordtool does not run: $usage"

echo "== kiosk-install and the uninstaller from the unpacked package"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
export XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
group="$XDG_DATA_HOME/applications/Vimbo 2.17"
"$target/usr/lib/kiosk/kiosk-install" --first-run || fail "kiosk-install failed"
for name in "Vimbo 2.17" "Uninstall_Vimbo 2.17" "Help Vimbo 2.17"; do expect_exists "$group/$name.desktop"; done
expect_exists "$HOME/Desktop/Vimbo 2.17.desktop"
grep -qxF "Exec=$target/usr/lib/kiosk/uninstaller" "$group/Uninstall_Vimbo 2.17.desktop" ||
    fail "the uninstall entry does not start the unpacked uninstaller"
# Unpacked outside /usr into a writable folder, the program folder is the data folder
# (installed under /usr it is ~/.local/share/kiosk; the unit tests check that choice).
grep -qxF "Path=$target/usr/lib/kiosk" "$group/Vimbo 2.17.desktop" ||
    fail "the kiosk entry does not work in the data folder"
BOX_CAPTION='Внимание ' ANSWER_KEYS=Return run_answered 60 "$target/usr/lib/kiosk/uninstaller"
expect_gone "$group"
expect_gone "$HOME/Desktop/Vimbo 2.17.desktop"
! grep -qF 'Vimbo 2.17]' "$XDG_CONFIG_HOME/kiosk/keys.ini" || fail "the uninstall key is still there"
expect_exists "$target/usr/lib/kiosk/kiosk" # the program folder stays

echo "== lintian"
command -v lintian >/dev/null || fail "lintian is not installed"
rc=0
report=$(lintian --fail-on error --tag-display-limit 0 "$deb" 2>&1) || rc=$?
echo "$report"
[ "$rc" = 0 ] && ! grep -q '^E: ' <<<"$report" || fail "lintian reports errors (exit code $rc)"
echo "PASS"
