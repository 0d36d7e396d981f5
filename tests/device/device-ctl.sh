#!/bin/sh
# Lets a test poke the simulated device of the with-device.sh run it is called from: count, drop or freeze its
# connections, wait for its log, read or set its time zone. Its usage text below lists the subcommands.

set -u

state=${DEVICE_STATE_DIR:?not inside with-device.sh}

usage() {
    cat >&2 <<'EOF'
Usage: device-ctl.sh SUBCOMMAND [ARGS...], inside a with-device.sh run (it needs that run's environment).
INSTANCE is "main" (127.0.0.1, the default) or "kbdint" (127.0.0.2).

  connections [INSTANCE]         print how many client connections are open
  drop-connections [INSTANCE]    kill their server processes: the client sees
                                 the TCP connection close under a live session
  freeze-connections [INSTANCE]  stop their server processes: the connection
                                 stays up, but nothing more comes from it
  thaw-connections [INSTANCE]    let frozen ones go on
  wait-log INSTANCE REGEX [SECS] wait (default 5 s) until the instance's log
                                 has a line matching REGEX (grep -E)
  zone                           print the device's time zone
  set-zone NAME                  store NAME as the time zone, unchecked
EOF
    exit 2
}

# Sets listener_pid to the pid of INSTANCE's listening sshd.
find_listener() {
    case $1 in
        main | kbdint) ;;
        *) echo "device-ctl: unknown instance '$1'" >&2; exit 2 ;;
    esac
    listener_pid=$(cat "$state/$1/sshd.pid" 2>/dev/null)
    if [ -z "$listener_pid" ] || ! kill -0 "$listener_pid" 2>/dev/null; then
        echo "device-ctl: sshd $1 is not running" >&2
        exit 1
    fi
}

# Every process below PID: a connection's server is a monitor with the
# unprivileged session process (and the user's commands) below it.
descendants() {
    for p in $(pgrep -P "$1"); do
        echo "$p"
        descendants "$p"
    done
}

# One per client connection: the listener forks one child for each.
connection_pids() {
    pgrep -P "$listener_pid"
}

signal_connections() {
    find_listener "$2"
    pids=
    for c in $(connection_pids); do
        pids="$pids $c $(descendants "$c")"
    done
    # shellcheck disable=SC2086 # a list of pids
    [ -z "$pids" ] || kill "-$1" $pids 2>/dev/null
}

cmd=${1-}
[ $# -gt 0 ] && shift
case $cmd in
    connections)
        find_listener "${1-main}"
        connection_pids | wc -l
        ;;
    drop-connections)
        signal_connections KILL "${1-main}"
        # The listener reaps its children a moment later; until then they
        # would still count as connections.
        i=0
        while [ -n "$(connection_pids)" ] && [ "$i" -lt 100 ]; do
            i=$((i + 1))
            sleep 0.02
        done
        ;;
    freeze-connections)
        signal_connections STOP "${1-main}"
        ;;
    thaw-connections)
        signal_connections CONT "${1-main}"
        ;;
    wait-log)
        [ $# -ge 2 ] || usage
        find_listener "$1"
        log=$state/$1/sshd.log
        ticks=$(( ${3-5} * 20 ))
        i=0
        until grep -Eq -- "$2" "$log"; do
            i=$((i + 1))
            if [ "$i" -gt "$ticks" ]; then
                echo "device-ctl: no line matching '$2' in $log" >&2
                exit 1
            fi
            sleep 0.05
        done
        ;;
    zone)
        cat "$state/timezone"
        ;;
    set-zone)
        [ $# -eq 1 ] || usage
        printf '%s\n' "$1" > "$state/timezone.new" && mv -f "$state/timezone.new" "$state/timezone"
        ;;
    *)
        usage
        ;;
esac
