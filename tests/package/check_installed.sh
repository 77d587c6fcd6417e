#!/usr/bin/env bash
# Installs the Debian package given (scripts/package prints its path), runs both programs from
# where it put them as an administrator's job would (no display, no environment of ours), and
# removes it again.
set -euo pipefail
deb=$(realpath "$1")
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
name=$(dpkg-deb -f "$deb" Package)
upstream=$(dpkg-deb -f "$deb" Version)
upstream=${upstream%-*}
work=$(mktemp -d)
cleanup() {
    if dpkg -s "$name" >/dev/null 2>&1; then $sudo apt-get purge -y -qq "$name" >/dev/null; fi
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "check_installed: $*" >&2
    exit 1
}

# Exactly the shipped files: no test program, benchmark or library of a test framework.
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort >"$work/contents"
cat >"$work/expected" <<LIST
./usr/bin/zanto-host
./usr/bin/zanto-sql
./usr/lib/zanto/libzanto_requisicao.so
./usr/share/applications/zanto-requisicao.desktop
./usr/share/doc/$name/DIALECT.md
./usr/share/doc/$name/README.md
./usr/share/doc/$name/docs/item_detail.png
./usr/share/doc/$name/docs/workbench.png
./usr/share/icons/hicolor/scalable/apps/zanto-requisicao.svg
./usr/share/man/man1/zanto-host.1.gz
./usr/share/man/man1/zanto-sql.1.gz
LIST
sort -o "$work/expected" "$work/expected"
diff -u "$work/expected" "$work/contents" || fail "the package holds other files than these"
depends=$(dpkg-deb -f "$deb" Depends)
for d in libqt6widgets6 libsqlite3-0 libpq5 fonts-liberation fonts-dejavu-core; do
    [[ "$depends" == *"$d"* ]] || fail "Depends lacks $d: $depends"
done
[[ "$(dpkg-deb -f "$deb" Recommends)" == *qt6-translations-l10n* ]] ||
    fail "qt6-translations-l10n is not recommended"

$sudo apt-get install -y -qq --no-install-recommends "$deb" >/dev/null
for f in /usr/bin/zanto-host /usr/bin/zanto-sql /usr/lib/zanto/libzanto_requisicao.so; do
    if ldd "$f" | grep -q "not found"; then fail "$f misses a library: $(ldd "$f")"; fi
done
gzip -t /usr/share/man/man1/zanto-host.1.gz /usr/share/man/man1/zanto-sql.1.gz
grep -qx "Exec=zanto-host" /usr/share/applications/zanto-requisicao.desktop ||
    fail "the desktop entry does not start zanto-host"

# As cron runs it: no display, a home of its own, nothing else.
job() {
    env -i HOME="$work/home" PATH=/usr/bin:/bin LANG=C.UTF-8 "$@"
}
mkdir -p "$work/home"
job /usr/bin/zanto-host --help | grep -q -- "--sort" || fail "zanto-host --help"
job /usr/bin/zanto-sql --help 2>&1 | grep -q -- "--create" || fail "zanto-sql --help"
for program in zanto-host zanto-sql; do
    out=$(job /usr/bin/$program --version)
    [[ "$out" =~ ^$program\ ${upstream//./\\.}\ \(ERP\ database\ schema\ [0-9]+\)$ ]] ||
        fail "$program --version says '$out', the package is $upstream"
done

db="$work/erp.db"
job /usr/bin/zanto-sql --database "$db" --create tiny "SELECT COUNT(*) FROM ZANTO_MAT.MATERIAL" \
    >"$work/count" 2>"$work/err" || fail "zanto-sql --create: $(cat "$work/err")"
[ ! -s "$work/err" ] || fail "zanto-sql wrote to a standard error that is no terminal: $(cat "$work/err")"
job /usr/bin/zanto-host --database "$db" --export "$work/reposicao.csv" --sort CODIGO_MATERIAL,desc \
    --service-level 99 --review-months 2 || fail "the export failed"
rows=$(($(wc -l <"$work/reposicao.csv") - 1))
[ "$rows" -gt 0 ] || fail "the exported CSV has no rows"
head -n 1 "$work/reposicao.csv" | grep -q "Mínimo Proposto" || fail "no proposal in the export"
set +e
job /usr/bin/zanto-host --database "$work/nada.db" --export "$work/nada.csv" 2>/dev/null
rc=$?
set -e
[ "$rc" -eq 1 ] && [ ! -e "$work/nada.csv" ] || fail "an export from a missing database exited $rc"

$sudo apt-get purge -y -qq "$name" >/dev/null
[ ! -e /usr/bin/zanto-host ] && [ ! -e /usr/lib/zanto ] || fail "files left after removal"
echo "check_installed: $name $upstream installed, ran ($rows rows exported) and removed"
