#!/bin/sh
# with-device.sh CMD [ARGS...]
#
# Runs CMD next to a simulated device: Debian's own OpenSSH sshd, started in
# private mount, network and pid namespaces, so that the tool under test can
# log in as root over real SSH without this machine's accounts, network or
# files being touched.  Needs root.  The exit status is CMD's (125 when the
# device could not be set up).
#
# Addresses, all on port 22, all inside the private network namespace:
#   127.0.0.1  the normal device: root login by password
#   127.0.0.2  a device that offers keyboard-interactive (PAM) only
#   127.0.0.3  packets dropped: a TCP connect hangs until the client gives up
#   127.0.0.4  nothing listens: connection refused at once
#   127.0.0.5  a device with one host key only (ed25519): root login by password
# The servers share the host keys, the root password and the time zone.
#
# Environment given to CMD:
#   DEVICE_ROOT_PASSWORD   root's password on the device
#   DEVICE_STATE_DIR       private state dir (keys, configs, logs, root's home)
#   DEVICE_PORT            22
#   DEVICE_MAIN_HOST       127.0.0.1
#   DEVICE_KBDINT_HOST     127.0.0.2
#   DEVICE_DROP_HOST       127.0.0.3
#   DEVICE_REFUSE_HOST     127.0.0.4
#   DEVICE_ONEKEY_HOST     127.0.0.5
#   DEVICE_MAIN_LOG        sshd log (LogLevel DEBUG1) of 127.0.0.1
#   DEVICE_KBDINT_LOG      sshd log (LogLevel DEBUG1) of 127.0.0.2
#   DEVICE_ONEKEY_LOG      sshd log (LogLevel DEBUG1) of 127.0.0.5
#   DEVICE_ZONE_FILE       the device's time zone, one line (starts as Etc/UTC)
#   DEVICE_KNOWN_HOSTS     known_hosts file with all host keys of both servers
#   DEVICE_CTL             path of device-ctl.sh (pokes the running device)
#   DEVICE_ENCLOSING_STATE_DIR  the same as DEVICE_STATE_DIR; tells a nested
#                          with-device.sh that this dir is not one for it
#   DEVICE_HOSTKEY_<T>_LINE    `ssh-keygen -lf` line of the key,
#   DEVICE_HOSTKEY_<T>_SHA256  its bare "SHA256:..." fingerprint,
#   DEVICE_HOSTKEY_<T>_MD5     its bare "MD5:xx:..." fingerprint,
#   DEVICE_HOSTKEY_<T>_PUB     its public key ("ssh-ed25519 AAAA..."),
#                              for <T> in ED25519, ECDSA (nistp256), RSA (3072)
#
# Settings read from the caller's environment:
#   DEVICE_STATE_DIR   use this (absent or empty) dir instead of a fresh
#                      /tmp/device.XXXXXX; it is removed at the end all the same
#   DEVICE_KEEP_STATE  1: keep the state dir (logs) and print where it is
#
# Inside, a tmpfs covers /run (sshd's privilege separation dir, utmp, sudo's
# time stamps) and /usr/local/sbin (the timedatectl stand-in, first on root's
# PATH and on sudo's secure_path); /etc/passwd, /etc/shadow, /etc/pam.d/sshd,
# /usr/bin/timedatectl and the login records in /var/log are covered by
# copies in the state dir.  The pid namespace ends every process of the
# device, daemons included, when CMD's run is over.

set -u

here=$(cd "$(dirname "$0")" && pwd)
password=device-root-pw

die() {
    echo "with-device: $*" >&2
    exit 125
}

# Outside: owns the state dir and the namespace's lifetime.
outside() {
    [ $# -gt 0 ] || die "usage: with-device.sh CMD [ARGS...]"
    [ "$(id -u)" = 0 ] || die "needs root (namespaces, port 22)"
    command -v unshare >/dev/null || die "unshare (util-linux) is missing"

    # Inside a run, DEVICE_STATE_DIR names that run's dir: a nested run wants
    # its own.
    if [ -n "${DEVICE_STATE_DIR-}" ] && [ "$DEVICE_STATE_DIR" != "${DEVICE_ENCLOSING_STATE_DIR-}" ]; then
        state=$DEVICE_STATE_DIR
        # sshd_config and the timedatectl wrapper take the path unquoted.
        case $state in
            /*) ;;
            *) die "DEVICE_STATE_DIR must be an absolute path" ;;
        esac
        case $state in
            *[!A-Za-z0-9._/-]*) die "DEVICE_STATE_DIR may hold only [A-Za-z0-9._/-]" ;;
        esac
        mkdir -p "$state" || die "cannot create $state"
        # It is removed at the end, so it must not hold anything of someone else.
        [ -z "$(ls -A "$state")" ] || die "DEVICE_STATE_DIR $state is not empty"
    else
        state=$(mktemp -d /tmp/device.XXXXXX) || die "mktemp failed"
    fi
    chmod 700 "$state"

    ns_pid=
    trap 'interrupted=1' INT TERM HUP
    # An asynchronous command reads /dev/null unless told otherwise; CMD may
    # want the terminal.
    exec 3<&0
    DEVICE_STATE_DIR=$state unshare --mount --net --pid --fork --mount-proc \
        --kill-child=TERM "$here/with-device.sh" --inside "$@" <&3 3<&- &
    ns_pid=$!
    exec 3<&-
    # Only a wait that no signal cut short gives unshare's status.
    while :; do
        interrupted=0
        wait "$ns_pid"
        status=$?
        [ "$interrupted" = 1 ] || break
        stop_inside
    done

    if [ "${DEVICE_KEEP_STATE-}" = 1 ]; then
        echo "with-device: state kept in $state" >&2
    else
        rm -rf "$state"
    fi
    exit "$status"
}

# unshare blocks SIGINT and SIGTERM while it waits, so a signal meant for the
# run goes to the first process inside (pid 1 there), which stops CMD and the
# servers.  A signal sent there before its trap is set is lost (an init
# ignores what it does not handle), hence the repeats until it is gone.
stop_inside() {
    while alive "$ns_pid"; do
        pkill -TERM -P "$ns_pid"
        sleep 0.1
    done
}

alive() {
    st=$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -c1)
    [ -n "$st" ] && [ "$st" != Z ]
}

# wait returns early when a trapped signal arrives; only a wait that the
# signal handler did not cut short gives the child's status.  The handler
# sets interrupted.
wait_for() {
    while :; do
        interrupted=0
        wait "$1"
        wait_status=$?
        [ "$interrupted" = 1 ] || return 0
    done
}

# --- inside the namespaces ---------------------------------------------------

setup_network() {
    ip link set lo up || return 1
    nft -f - <<EOF || return 1
table inet sim {
    chain input {
        type filter hook input priority 0; policy accept;
        ip daddr 127.0.0.3 drop
    }
}
EOF
}

setup_run() {
    mount -t tmpfs -o mode=755 tmpfs /run || return 1
    mkdir -m 755 /run/sshd /run/user &&
    mkdir -m 1777 /run/lock &&
    ln -s /dev/shm /run/shm || return 1
    case ${XDG_RUNTIME_DIR-} in
        /run/*) mkdir -p -m 700 "$XDG_RUNTIME_DIR" ;;
    esac
}

# A copy over the original, visible only in this mount namespace.
cover() {
    mount --bind "$1" "$2" || { echo "with-device: cannot cover $2" >&2; return 1; }
}

setup_accounts() {
    mkdir -m 755 "$state/etc" && mkdir -m 700 "$state/root-home" || return 1
    shell=/bin/bash
    [ -x "$shell" ] || shell=/bin/sh

    # A home of our own: no start-up file of this machine's root runs in a
    # device session, and ssh clients inside keep their known_hosts here.
    awk -F: -v OFS=: -v home="$state/root-home" -v shell="$shell" \
        '$1 == "root" { $6 = home; $7 = shell } { print }' \
        /etc/passwd > "$state/etc/passwd" || return 1
    chmod 644 "$state/etc/passwd"

    salt=$(head -c 12 /dev/urandom | base64 | tr + .)
    hash=$(perl -e 'print crypt($ARGV[0], "\$6\$$ARGV[1]\$")' "$password" "$salt")
    case $hash in
        '$6$'*) ;;
        *) echo "with-device: crypt() gave no SHA-512 hash" >&2; return 1 ;;
    esac
    # Changed today and never expiring, so PAM asks for no new password.
    today=$(( $(date +%s) / 86400 ))
    awk -F: -v OFS=: -v hash="$hash" -v today="$today" \
        '$1 == "root" { $2 = hash; $3 = today; $4 = 0; $5 = 99999; $6 = 7; $7 = ""; $8 = ""; $9 = "" }
         { print }' /etc/shadow > "$state/etc/shadow" || return 1
    chown root:shadow "$state/etc/shadow" 2>/dev/null
    chmod 640 "$state/etc/shadow"

    # Just pam_unix: nothing of the machine's PAM stack (motd, loginuid,
    # systemd, environment files) runs for a device login.
    printf '%s\n' 'auth     required pam_unix.so' \
                  'account  required pam_unix.so' \
                  'password required pam_unix.so' \
                  'session  required pam_unix.so' > "$state/etc/pam-sshd"

    cover "$state/etc/passwd" /etc/passwd &&
    cover "$state/etc/shadow" /etc/shadow &&
    cover "$state/etc/pam-sshd" /etc/pam.d/sshd || return 1

    # sshd appends to whichever of these exist; empty copies take the records.
    for f in /var/log/wtmp /var/log/btmp /var/log/lastlog; do
        [ -f "$f" ] || continue
        : > "$state/etc/${f##*/}"
        cover "$state/etc/${f##*/}" "$f" || return 1
    done
}

setup_timedatectl() {
    mkdir -m 755 "$state/bin" || return 1
    cp "$here/timedatectl" "$state/bin/timedatectl" || return 1
    echo Etc/UTC > "$state/timezone"
    chmod 644 "$state/timezone"
    mount -t tmpfs -o mode=755 tmpfs /usr/local/sbin || return 1
    printf '%s\n' '#!/bin/sh' \
        "DEVICE_ZONE_FILE=$state/timezone exec /bin/sh $state/bin/timedatectl \"\$@\"" \
        > /usr/local/sbin/timedatectl
    chmod 755 /usr/local/sbin/timedatectl
    # Also for callers that name the real one by its path.
    if [ -e /usr/bin/timedatectl ]; then
        cover /usr/local/sbin/timedatectl /usr/bin/timedatectl || return 1
    fi
}

setup_host_keys() {
    mkdir -m 700 "$state/keys" || return 1
    : > "$state/known_hosts"
    for t in ed25519 ecdsa rsa; do
        key=$state/keys/ssh_host_${t}_key
        ssh-keygen -q -t "$t" -N '' -C device -f "$key" || return 1
        T=$(echo "$t" | tr a-z A-Z)
        line=$(ssh-keygen -lf "$key.pub") || return 1
        md5=$(ssh-keygen -E md5 -lf "$key.pub") || return 1
        pub=$(cut -d' ' -f1,2 "$key.pub")
        export "DEVICE_HOSTKEY_${T}_LINE=$line"
        export "DEVICE_HOSTKEY_${T}_SHA256=$(echo "$line" | cut -d' ' -f2)"
        export "DEVICE_HOSTKEY_${T}_MD5=$(echo "$md5" | cut -d' ' -f2)"
        export "DEVICE_HOSTKEY_${T}_PUB=$pub"
        echo "127.0.0.1,127.0.0.2 $pub" >> "$state/known_hosts"
    done
}

# start_sshd NAME ADDRESS KEY-TYPES AUTH-SETTINGS...
start_sshd() {
    name=$1 address=$2 key_types=$3
    shift 3
    dir=$state/$name
    mkdir -m 700 "$dir" || return 1
    {
        echo "ListenAddress $address:22"
        for t in $key_types; do
            echo "HostKey $state/keys/ssh_host_${t}_key"
        done
        echo "PidFile $dir/sshd.pid"
        # DEBUG1 is the level that records the client's identification string.
        echo "LogLevel DEBUG1"
        echo "PermitRootLogin yes"
        echo "UsePAM yes"
        echo "PrintMotd no"
        echo "PrintLastLog no"
        printf '%s\n' "$@"
    } > "$dir/sshd_config"
    : > "$dir/sshd.log"
    /usr/sbin/sshd -f "$dir/sshd_config" -E "$dir/sshd.log" || {
        echo "with-device: sshd $name did not start:" >&2
        cat "$dir/sshd.log" >&2
        return 1
    }
    # The daemon writes its pid file once its socket listens.
    i=0
    while [ ! -s "$dir/sshd.pid" ]; do
        i=$((i + 1))
        if [ "$i" -gt 200 ]; then
            echo "with-device: sshd $name wrote no pid file:" >&2
            cat "$dir/sshd.log" >&2
            return 1
        fi
        sleep 0.05
    done
}

stop_sshd() {
    pid_file=$state/$1/sshd.pid
    [ -s "$pid_file" ] || return 0
    pid=$(cat "$pid_file")
    # Sessions outlive their listener; end them first.
    for child in $(pgrep -P "$pid"); do
        pkill -KILL -P "$child"
        kill -KILL "$child" 2>/dev/null
    done
    kill -TERM "$pid" 2>/dev/null || return 0
    i=0
    while kill -0 "$pid" 2>/dev/null && [ "$i" -lt 50 ]; do
        i=$((i + 1))
        sleep 0.02
    done
}

# Stops CMD once, however often the signal comes.
on_stop() {
    interrupted=1
    [ "$stopping" = 0 ] && [ -n "$cmd_pid" ] && kill -TERM "$cmd_pid" 2>/dev/null
    stopping=1
}

cleanup_inside() {
    [ -n "${cmd_pid-}" ] && kill -TERM "$cmd_pid" 2>/dev/null
    stop_sshd main
    stop_sshd kbdint
    stop_sshd onekey
}

inside() {
    state=$DEVICE_STATE_DIR
    cmd_pid=
    stopping=0
    trap cleanup_inside EXIT
    trap 'on_stop' TERM HUP INT

    setup_network || die "network set-up failed"
    setup_run || die "cannot mount a tmpfs on /run"
    setup_accounts || die "account set-up failed"
    setup_timedatectl || die "timedatectl set-up failed"
    setup_host_keys || die "host key generation failed"
    start_sshd main 127.0.0.1 "ed25519 ecdsa rsa" \
        "PasswordAuthentication yes" \
        "KbdInteractiveAuthentication no" || die "sshd on 127.0.0.1 failed"
    start_sshd kbdint 127.0.0.2 "ed25519 ecdsa rsa" \
        "PasswordAuthentication no" \
        "KbdInteractiveAuthentication yes" \
        "PubkeyAuthentication no" || die "sshd on 127.0.0.2 failed"
    start_sshd onekey 127.0.0.5 ed25519 \
        "PasswordAuthentication yes" \
        "KbdInteractiveAuthentication no" || die "sshd on 127.0.0.5 failed"

    export DEVICE_STATE_DIR="$state"
    export DEVICE_ENCLOSING_STATE_DIR="$state"
    export DEVICE_ROOT_PASSWORD="$password"
    export DEVICE_PORT=22
    export DEVICE_MAIN_HOST=127.0.0.1
    export DEVICE_KBDINT_HOST=127.0.0.2
    export DEVICE_DROP_HOST=127.0.0.3
    export DEVICE_REFUSE_HOST=127.0.0.4
    export DEVICE_ONEKEY_HOST=127.0.0.5
    export DEVICE_MAIN_LOG="$state/main/sshd.log"
    export DEVICE_KBDINT_LOG="$state/kbdint/sshd.log"
    export DEVICE_ONEKEY_LOG="$state/onekey/sshd.log"
    export DEVICE_ZONE_FILE="$state/timezone"
    export DEVICE_KNOWN_HOSTS="$state/known_hosts"
    export DEVICE_CTL="$here/device-ctl.sh"

    [ "$stopping" = 0 ] || exit 143
    exec 3<&0
    "$@" <&3 3<&- &
    cmd_pid=$!
    exec 3<&-
    # A stop that came while CMD was being started found no pid to signal.
    [ "$stopping" = 0 ] || kill -TERM "$cmd_pid" 2>/dev/null
    wait_for "$cmd_pid"
    cmd_pid=
    exit "$wait_status"
}

if [ "${1-}" = --inside ]; then
    shift
    inside "$@"
else
    outside "$@"
fi
