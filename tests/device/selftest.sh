#!/bin/sh
# Checks the simulated device with OpenSSH's own client: logins, the
# timedatectl stand-in, the unreachable addresses, device-ctl.sh, and that a
# run leaves nothing behind on this machine.  Needs root.  Exit status 0 when
# every check passed.
#
#   selftest.sh            the whole test
#   selftest.sh --inside   only the checks against a running device (run by
#                          the whole test through with-device.sh)

set -u

here=$(cd "$(dirname "$0")" && pwd)
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# expect WHAT EXPECTED ACTUAL
expect() {
    [ "$2" = "$3" ] || fail "$1: expected [$2], got [$3]"
}

now_ms() {
    date +%s%3N
}

# --- checks against the running device ---------------------------------------

# dev_ssh HOST COMMAND [SSH-OPTIONS...]: root login with the device's
# password, host keys checked against the run's known_hosts.
dev_ssh() {
    host=$1 command=$2
    shift 2
    sshpass -p "$DEVICE_ROOT_PASSWORD" ssh \
        -o StrictHostKeyChecking=yes -o UserKnownHostsFile="$DEVICE_KNOWN_HOSTS" \
        -o ConnectTimeout=5 -o NumberOfPasswordPrompts=1 "$@" "root@$host" "$command"
}

check_time_zone() {
    expect "zone read at start" "Etc/UTC (UTC, +0000)" \
        "$(dev_ssh "$DEVICE_MAIN_HOST" 'timedatectl | grep "Time zone" | cut -c 19-')"

    out=$(dev_ssh "$DEVICE_MAIN_HOST" 'sudo timedatectl set-timezone Europe/Berlin 2>&1; echo "rc=$?"')
    expect "set-timezone Europe/Berlin" "rc=0" "$out"
    berlin="Europe/Berlin ($(TZ=Europe/Berlin date +%Z), $(TZ=Europe/Berlin date +%z))"
    expect "status after set-timezone" "       Time zone: $berlin" \
        "$(dev_ssh "$DEVICE_MAIN_HOST" 'timedatectl | grep "Time zone"')"
    expect "zone file" Europe/Berlin "$("$DEVICE_CTL" zone)"

    # Every label ends in column 16, every value starts in column 19.
    expect "status layout" "7 aligned lines" \
        "$(dev_ssh "$DEVICE_MAIN_HOST" 'timedatectl' |
           awk 'substr($0, 17, 2) != ": " || substr($0, 19, 1) == " " { bad = 1 }
                END { print (bad ? "misaligned" : NR " aligned lines") }')"

    for zone in US/Pacific-New ../../../etc/passwd /usr/share/zoneinfo/UTC \
                zone.tab "Europe/Berlin;id" Europe; do
        out=$(dev_ssh "$DEVICE_MAIN_HOST" \
            "sudo timedatectl set-timezone '$zone' 2>/dev/null; echo \"rc=\$?\"; sudo timedatectl set-timezone '$zone' 2>&1 >/dev/null")
        expect "set-timezone $zone" \
            "rc=1
Failed to set time zone: Invalid time zone '$zone'" "$out"
    done
    expect "zone after rejected names" Europe/Berlin "$("$DEVICE_CTL" zone)"

    "$DEVICE_CTL" set-zone America/New_York
    expect "zone set behind the device's back" "America/New_York ($(TZ=America/New_York date +%Z), $(TZ=America/New_York date +%z))" \
        "$(dev_ssh "$DEVICE_KBDINT_HOST" 'timedatectl | grep "Time zone" | cut -c 19-')"
}

check_session_environment() {
    expect "home, its content, PATH, sudo's PATH" \
        "$DEVICE_STATE_DIR/root-home

/usr/local/sbin/timedatectl
/usr/local/sbin/timedatectl" \
        "$(dev_ssh "$DEVICE_MAIN_HOST" 'echo "$HOME"; echo "$(ls -A ~)"; command -v timedatectl; sudo sh -c "command -v timedatectl"')"
    expect "the real timedatectl's path" "Etc/UTC (UTC, +0000)" \
        "$(dev_ssh "$DEVICE_MAIN_HOST" '/usr/bin/timedatectl | grep "Time zone" | cut -c 19-')"
}

check_host_keys() {
    for pair in ssh-ed25519:ED25519 ecdsa-sha2-nistp256:ECDSA rsa-sha2-512:RSA; do
        alg=${pair%:*}
        eval "want=\$DEVICE_HOSTKEY_${pair#*:}_SHA256"
        got=$(dev_ssh "$DEVICE_MAIN_HOST" true -v -o HostKeyAlgorithms="$alg" 2>&1 |
              tr -d '\r' | sed -n 's/^debug1: Server host key: [^ ]* //p')
        expect "$alg fingerprint" "$want" "$got"
    done
}

check_logins() {
    expect "password login" ok "$(dev_ssh "$DEVICE_MAIN_HOST" 'echo ok')"
    "$DEVICE_CTL" wait-log main 'remote software version OpenSSH_' ||
        fail "main log lacks the client's identification string"
    "$DEVICE_CTL" wait-log main 'Accepted password for root from 127\.0\.0\.1' ||
        fail "main log lacks the accepted password"

    DEVICE_ROOT_PASSWORD=wrong dev_ssh "$DEVICE_MAIN_HOST" true 2>/dev/null &&
        fail "wrong password accepted"
    "$DEVICE_CTL" wait-log main 'Failed password for root' ||
        fail "main log lacks the failed password"

    expect "keyboard-interactive login" ok \
        "$(dev_ssh "$DEVICE_KBDINT_HOST" 'echo ok' -o PreferredAuthentications=keyboard-interactive)"
    "$DEVICE_CTL" wait-log kbdint 'Accepted keyboard-interactive/pam for root' ||
        fail "kbdint log lacks the accepted login"
    out=$(dev_ssh "$DEVICE_KBDINT_HOST" true -o PreferredAuthentications=password 2>&1)
    case $out in
        *"Permission denied (keyboard-interactive)"*) ;;
        *) fail "kbdint instance offers more than keyboard-interactive: $out" ;;
    esac
    "$DEVICE_CTL" wait-log kbdint 'Connection closed by authenticating user root' ||
        fail "kbdint log lacks the unauthenticated close"
    grep -q 'Failed password' "$DEVICE_KBDINT_LOG" &&
        fail "kbdint instance tried a password"
}

check_unreachable() {
    t0=$(now_ms)
    out=$(ssh -o ConnectTimeout=2 root@"$DEVICE_DROP_HOST" true 2>&1)
    ms=$(($(now_ms) - t0))
    case $out in
        *"Connection timed out"*) ;;
        *) fail "dropped address: $out" ;;
    esac
    [ "$ms" -ge 1900 ] && [ "$ms" -lt 5000 ] || fail "dropped address gave up after $ms ms, not ~2000"

    t0=$(now_ms)
    out=$(ssh -o ConnectTimeout=2 root@"$DEVICE_REFUSE_HOST" true 2>&1)
    ms=$(($(now_ms) - t0))
    case $out in
        *"Connection refused"*) ;;
        *) fail "refusing address: $out" ;;
    esac
    [ "$ms" -lt 1000 ] || fail "refusing address took $ms ms"
}

# wait_for_line FILE TEXT: up to 5 s
wait_for_line() {
    i=0
    until grep -qx "$2" "$1"; do
        i=$((i + 1))
        [ "$i" -le 100 ] || return 1
        sleep 0.05
    done
}

check_connection_control() {
    expect "connections when idle" 0 "$("$DEVICE_CTL" connections)"

    out=$DEVICE_STATE_DIR/selftest.out
    dev_ssh "$DEVICE_MAIN_HOST" 'echo up; sleep 30' > "$out" 2>&1 &
    ssh_pid=$!
    wait_for_line "$out" up || fail "session did not start"
    expect "connections with a session" 1 "$("$DEVICE_CTL" connections)"
    t0=$(now_ms)
    "$DEVICE_CTL" drop-connections
    wait "$ssh_pid"
    rc=$?
    ms=$(($(now_ms) - t0))
    expect "client status after drop" 255 "$rc"
    [ "$ms" -lt 2000 ] || fail "client noticed the drop only after $ms ms"
    expect "connections after drop" 0 "$("$DEVICE_CTL" connections)"

    # A frozen server keeps the TCP connection but answers nothing: the
    # client's keep-alive gives up (1 s interval, 2 misses).
    dev_ssh "$DEVICE_MAIN_HOST" 'echo up; sleep 30' \
        -o ServerAliveInterval=1 -o ServerAliveCountMax=2 > "$out" 2>&1 &
    ssh_pid=$!
    wait_for_line "$out" up || fail "session did not start"
    "$DEVICE_CTL" freeze-connections
    wait "$ssh_pid"
    rc=$?
    expect "client status on a frozen server" 255 "$rc"
    grep -q "not responding" "$out" || fail "frozen server: $(cat "$out")"
    "$DEVICE_CTL" thaw-connections
    "$DEVICE_CTL" drop-connections
    expect "connections after freeze and drop" 0 "$("$DEVICE_CTL" connections)"
}

inside_checks() {
    check_logins
    check_host_keys
    check_session_environment
    check_time_zone
    check_unreachable
    check_connection_control
    [ "$failures" -eq 0 ] || { echo "$failures inside check(s) failed" >&2; exit 1; }
}

# --- the whole test, from outside -----------------------------------------------

with_device() {
    "$here/with-device.sh" "$@"
}

# What a run must leave as it was.
machine_state() {
    sha256sum /etc/passwd /etc/shadow /etc/group /etc/pam.d/sshd /var/log/wtmp /var/log/btmp /var/log/lastlog 2>/dev/null
    nft list ruleset
    ls -A /run /usr/local/sbin
}

# The runs' processes must be gone: nothing names one of our state dirs.
leftovers() {
    pgrep -af "$base" | grep -v "selftest.sh" || true
}

outside_checks() {
    [ "$(id -u)" = 0 ] || { echo "selftest: needs root" >&2; exit 1; }
    base=/tmp/device-selftest.$$
    before=$(machine_state)

    t0=$(now_ms)
    DEVICE_STATE_DIR=$base.main with_device "$here/selftest.sh" --inside ||
        fail "checks against the device"
    echo "selftest: checks against the device took $(($(now_ms) - t0)) ms"

    t0=$(now_ms)
    DEVICE_STATE_DIR=$base.status with_device sh -c 'exit 7'
    expect "exit status of CMD" 7 "$?"
    echo "selftest: start and stop took $(($(now_ms) - t0)) ms"
    [ ! -e "$base.status" ] || fail "state dir left behind"

    # Two at once, each with its own device.
    login='sshpass -p "$DEVICE_ROOT_PASSWORD" ssh -o StrictHostKeyChecking=yes -o UserKnownHostsFile="$DEVICE_KNOWN_HOSTS" root@127.0.0.1 "timedatectl set-timezone $ZONE; cat $DEVICE_ZONE_FILE"'
    ZONE=Asia/Tokyo DEVICE_STATE_DIR=$base.a with_device sh -c "$login" > "$base.a.out" 2>&1 &
    a=$!
    ZONE=Africa/Cairo DEVICE_STATE_DIR=$base.b with_device sh -c "$login" > "$base.b.out" 2>&1 &
    b=$!
    wait "$a"; ra=$?
    wait "$b"; rb=$?
    expect "parallel run a" "0 Asia/Tokyo" "$ra $(cat "$base.a.out")"
    expect "parallel run b" "0 Africa/Cairo" "$rb $(cat "$base.b.out")"
    rm -f "$base.a.out" "$base.b.out"

    # A terminated run stops its device and still cleans up.  (Started
    # directly: $! of a backgrounded function would be a subshell's pid.)
    DEVICE_STATE_DIR=$base.term "$here/with-device.sh" sleep 60 &
    run=$!
    i=0
    until [ -s "$base.term/kbdint/sshd.pid" ] || [ "$i" -gt 200 ]; do
        i=$((i + 1))
        sleep 0.05
    done
    t0=$(now_ms)
    kill -TERM "$run"
    wait "$run"
    ms=$(($(now_ms) - t0))
    [ "$ms" -lt 3000 ] || fail "run took $ms ms to stop on SIGTERM"
    [ ! -e "$base.term" ] || fail "state dir left behind after SIGTERM"

    # Kept state shows that the servers were stopped, not just abandoned.
    DEVICE_KEEP_STATE=1 DEVICE_STATE_DIR=$base.keep with_device true 2>/dev/null
    for name in main kbdint; do
        grep -q 'Received signal 15; terminating' "$base.keep/$name/sshd.log" ||
            fail "sshd $name was not stopped by its pid file"
    done
    rm -rf "$base.keep"

    mkdir -p "$base.full" && touch "$base.full/precious"
    DEVICE_STATE_DIR=$base.full with_device true 2>/dev/null
    expect "non-empty DEVICE_STATE_DIR refused" 125 "$?"
    [ -e "$base.full/precious" ] || fail "non-empty DEVICE_STATE_DIR was touched"
    rm -rf "$base.full"

    expect "this machine after the runs" "$before" "$(machine_state)"
    expect "processes left over" "" "$(leftovers)"

    if [ "$failures" -eq 0 ]; then
        echo "selftest: all checks passed"
    else
        echo "selftest: $failures check(s) failed" >&2
        exit 1
    fi
}

if [ "${1-}" = --inside ]; then
    inside_checks
else
    outside_checks
fi
