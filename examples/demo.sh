#!/usr/bin/env bash
# Lays out a scratch installation of each edition around the example host, and runs it in both.
# ./dev demo calls this, with Wine running in the project's own prefix.
set -euo pipefail
[[ ${WINEPREFIX-} == */build/wine/prefix ]] || { echo "Run this through ./dev demo." >&2; exit 2; }
readonly host=$1 library=$2 standins=$3 scratch=$4
readonly bin=$scratch/media/win_b64/code/bin

windows_path() { printf 'Z:%s' "${1//\//\\}"; }

# set_value KEY NAME TYPE DATA
set_value() { wine reg add "HKCU\\Software\\$1" /v "$2" /t "$3" /d "$4" /f >/dev/null; }

forget_settings() {
    wine reg delete 'HKCU\Software\Tarvik' /f
    wine reg delete 'HKCU\Software\Quorrin Lendra' /f
} >/dev/null

lay_out() {
    local file edition
    for file in "$bin/KLVStart.exe" "$bin/TVQDesktopLauncher.exe" "$scratch/updater.exe"; do
        install -D "$standins/standin_program.exe" "$file"
    done
    for edition in desktop platform; do
        install -D -t "$scratch/$edition" "$host" "$library" "$standins/tvloginclientclr.dll"
    done
    touch "$scratch/platform/Vandrel.dat"

    trap forget_settings EXIT
    set_value 'Tarvik\IM' IMPrototype REG_SZ "$(windows_path "$scratch/updater.exe")"
    set_value 'Quorrin Lendra\TVQConnectors\TVQDesktopLauncher' Path REG_SZ "$(windows_path "$bin")"
    set_value 'Quorrin Lendra\K5_Common\TARVIK' Path REG_SZ "$(windows_path "$scratch/media")"
    wine regsvr32 /s "$(windows_path "$standins/standin_login_manager.dll")"
}

# run_host EDITION USE_COM_LOGIN_MANAGER TEXT_THAT_THE_STAND_INS_MUST_SEE
run_host() {
    local journal=$scratch/$1/journal.txt tries=0 received
    set_value 'Tarvik\TARVIK 2026\General' EnableTrvLoginManager REG_DWORD "$2"
    STANDIN_JOURNAL=$(windows_path "$journal") timeout 120 wine "$scratch/$1/${host##*/}" </dev/null | tr -d '\r'

    # The library does not wait for the update check.
    until (($(grep -c '^started: ' "$journal") == 2)); do
        ((++tries < 300)) || { echo "FAILED: the two programs did not start" >&2; exit 1; }
        sleep 0.1
    done
    received=$(<"$journal")
    printf '\nWhat the stand-ins received (... is %s):\n%s\n' "$scratch" "${received//"$(windows_path "$scratch")"/...}"
    [[ $received == *"$3"* ]] || { echo "FAILED: no stand-in received $3" >&2; exit 1; }
}

echo "==> Laying out a scratch installation"
lay_out
cat <<'EOF'

The library and the host are the real thing. The platform's programs, the login client and the COM login
manager are stand-ins of our own, which only record what reaches them.
EOF
printf '\n==> Desktop edition, signing in through the login client\n'
run_host desktop 0 "--AppName=OMAVKVC_AP"
printf '\n==> Platform edition ("Vandrel.dat" lies beside the host), signing in through COM\n'
run_host platform 1 "TVQDesktopLauncherUserName=ada"
printf '\n==> Every step gave the expected answer.\n'
