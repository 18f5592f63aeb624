#!/usr/bin/env bash
# Builds the Debian package of the kiosk from a built tree and prints its path:
#     scripts/package.sh [BUILD_DIR]        (default: build)
# Writes BUILD_DIR/kiosk_<version>_<arch>.deb. The programs go to /usr/lib/kiosk (the
# program folder) with commands in /usr/bin; the X session "Vimbo 2.17 kiosk" goes to
# /usr/share/xsessions. Nothing is written into users' homes: each user's menu entries,
# desktop entry and uninstall key come from kiosk-install (run by the session at the first
# log-in, or by hand). Dependencies come from the libraries the programs link (dpkg-shlibdeps).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
packaging=$root/packaging

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || { echo "package.sh: no project version in $build/CMakeCache.txt" >&2; exit 1; }
arch=$(dpkg --print-architecture)
deb=$build/kiosk_${version}_${arch}.deb

# program_path NAME: the built executable NAME somewhere in the build tree.
program_path() {
    local found
    found=$(find "$build" -path "$build/package-*" -prune -o -type f -name "$1" -perm -u+x -print | head -1)
    [ -n "$found" ] || { echo "package.sh: $1 is not built in $build" >&2; exit 1; }
    echo "$found"
}

stage=$build/package-root
rm -rf "$stage" "$build/package-shlibs"
lib=$stage/usr/lib/kiosk
doc=$stage/usr/share/doc/kiosk
install -d -m 0755 "$lib" "$stage/usr/bin" "$stage/usr/share/xsessions" "$doc" "$stage/DEBIAN"

programs=(kiosk uninstaller kiosk-install recordtool)
for p in "${programs[@]}"; do
    install -m 0755 "$(program_path "$p")" "$lib/$p"
    strip --strip-unneeded --remove-section=.comment --remove-section=.note "$lib/$p"
done
# Driver plug-ins, when the tree builds them, travel beside the kiosk.
while IFS= read -r plugin; do
    install -d -m 0755 "$lib/drivers"
    install -m 0644 "$plugin" "$lib/drivers/"
    strip --strip-unneeded --remove-section=.comment --remove-section=.note "$lib/drivers/$(basename "$plugin")"
done < <(find "$build" -path "$build/package-*" -prune -o -type f -path '*/drivers/*' -name '*.so' -print)
install -m 0755 "$packaging/kiosk-session" "$lib/kiosk-session"
ln -s ../lib/kiosk/kiosk "$stage/usr/bin/kiosk"
ln -s ../lib/kiosk/kiosk-install "$stage/usr/bin/kiosk-install"
ln -s ../lib/kiosk/uninstaller "$stage/usr/bin/kiosk-uninstall"
ln -s ../lib/kiosk/recordtool "$stage/usr/bin/kiosk-recordtool"
install -m 0644 "$packaging/vimbo-kiosk.desktop" "$stage/usr/share/xsessions/vimbo-kiosk.desktop"

install -d -m 0755 "$stage/usr/share/man/man1"
for page in "$packaging"/man/*.1; do
    gzip -9n <"$page" >"$stage/usr/share/man/man1/$(basename "$page").gz"
    chmod 0644 "$stage/usr/share/man/man1/$(basename "$page").gz"
done
install -m 0644 "$root/README.md" "$doc/README.md"
install -m 0644 "$packaging/copyright" "$doc/copyright"
sed -e "s/@VERSION@/$version/" -e "s/@DATE@/$(date -R -u -d @"${SOURCE_DATE_EPOCH:-$(date +%s)}")/" \
    "$packaging/changelog" | gzip -9n >"$doc/changelog.gz"
chmod 0644 "$doc/changelog.gz"

# Dependencies from the linked libraries: dpkg-shlibdeps wants a debian/control to stand in.
mkdir -p "$build/package-shlibs/debian"
printf 'Source: kiosk\n\nPackage: kiosk\nArchitecture: any\n' >"$build/package-shlibs/debian/control"
shlibs=$(cd "$build/package-shlibs" && dpkg-shlibdeps -O $(printf -- '-e%s ' "$lib"/kiosk "$lib"/uninstaller \
    "$lib"/kiosk-install "$lib"/recordtool $(find "$lib" -name '*.so')) 2>/dev/null |
    sed -n 's/^shlibs:Depends=//p')
[ -n "$shlibs" ] || { echo "package.sh: dpkg-shlibdeps found no dependencies" >&2; exit 1; }
rm -rf "$build/package-shlibs"

(cd "$stage" && find usr -type f -print0 | sort -z | xargs -0 md5sum) >"$stage/DEBIAN/md5sums"
size=$(du -sk --exclude=DEBIAN "$stage" | cut -f1)
sed -e "s/@VERSION@/$version/" -e "s/@ARCH@/$arch/" -e "s/@INSTALLED_SIZE@/$size/" -e "s/@SHLIBS@/$shlibs/" \
    "$packaging/control.in" >"$stage/DEBIAN/control"
chmod 0644 "$stage/DEBIAN/control" "$stage/DEBIAN/md5sums"

dpkg-deb --root-owner-group -Zxz --build "$stage" "$deb" >/dev/null
rm -rf "$stage"
echo "$deb"
