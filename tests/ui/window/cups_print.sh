#!/bin/sh
# Printing through a real CUPS daemon: starts a private cupsd (own config, spool, logs and a
# Unix socket under a fresh temp folder, nothing of the system's /etc/cups or its service), adds
# a queue that writes every job into a PDF file in that folder, one that rejects jobs and one
# that is stopped, runs the Qt test that prints on them, and always stops the daemon again. cupsd's error log is shown when anything fails.
#
#   cups_print.sh TEST_EXECUTABLE QUEUE_PPD
#
# Why not the cups-pdf backend: it reads its settings only from /etc/cups/cups-pdf.conf (or
# /etc/cups/cups-pdf-QUEUE.conf), a path built into it, and writes to the job owner's ~/PDF or
# /var/spool/cups-pdf; nothing in a private ServerRoot moves that, so it cannot be kept inside
# the temp folder without changing system files. The queue uses CUPS's own file: device instead
# (FileDevice Yes), with a PPD that passes the program's PDF through unchanged.
set -eu

test_exe=$1
ppd=$2
queue=TonveraPDF
rejecting=TonveraRejecting
rejecting_reason="Toner do wymiany"
stopped=TonveraStopped
stopped_reason="Brak papieru w podajniku"
PATH=/usr/sbin:/sbin:$PATH

fail() {
    echo "cups_print: $*" >&2
    exit 1
}

for tool in cupsd lpadmin lpstat cupsreject cupsdisable; do
    command -v "$tool" >/dev/null 2>&1 ||
        fail "$tool not found: the packages cups and cups-client are missing (run tools/install-deps)"
done
[ -x /usr/lib/cups/filter/gziptoany ] || fail "/usr/lib/cups/filter/gziptoany not found (package cups)"

tmp=$(mktemp -d "${TMPDIR:-/tmp}/tonvera-cups.XXXXXX")
sock=$tmp/cups.sock
cupsd_pid=
status=1

stop() {
    if [ -n "$cupsd_pid" ] && kill -0 "$cupsd_pid" 2>/dev/null; then
        kill -TERM "$cupsd_pid" 2>/dev/null || true
        i=0
        while kill -0 "$cupsd_pid" 2>/dev/null && [ $i -lt 100 ]; do
            sleep 0.1
            i=$((i + 1))
        done
        kill -KILL "$cupsd_pid" 2>/dev/null || true
        wait "$cupsd_pid" 2>/dev/null || true
    fi
    if [ "$status" -ne 0 ]; then
        echo "----- cupsd output -----" >&2
        cat "$tmp/cupsd.out" >&2 2>/dev/null || true
        echo "----- cupsd error_log -----" >&2
        cat "$tmp/log/error_log" >&2 2>/dev/null || true
        echo "----- end of cupsd logs -----" >&2
    fi
    rm -rf "$tmp"
}
trap 'stop' EXIT
trap 'exit 1' INT TERM HUP

# A Unix socket path has room for about 107 bytes.
[ ${#sock} -lt 100 ] || fail "socket path too long for a Unix socket: $sock (set a shorter TMPDIR)"

# cupsd drops to User/Group for filters; root may not be that user, so as root the filters run
# as lp and need to reach the spool under the temp folder.
if [ "$(id -u)" = 0 ]; then
    user=lp
    group=lp
else
    user=$(id -un)
    group=$(id -gn)
fi
chmod 0755 "$tmp"
mkdir -p "$tmp/conf" "$tmp/cache" "$tmp/state" "$tmp/spool/tmp" "$tmp/log" "$tmp/out"

cat >"$tmp/cupsd.conf" <<EOF
Listen $sock
Browsing No
BrowseLocalProtocols none
DefaultShared No
WebInterface No
LogLevel debug
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
cat >"$tmp/cups-files.conf" <<EOF
ServerRoot $tmp/conf
ServerKeychain $tmp/conf/ssl
CacheDir $tmp/cache
StateDir $tmp/state
RequestRoot $tmp/spool
TempDir $tmp/spool/tmp
ServerBin /usr/lib/cups
DataDir /usr/share/cups
AccessLog $tmp/log/access_log
ErrorLog $tmp/log/error_log
PageLog $tmp/log/page_log
Printcap $tmp/printcap
User $user
Group $group
SystemGroup root
FileDevice Yes
EOF

cupsd -f -c "$tmp/cupsd.conf" -s "$tmp/cups-files.conf" >"$tmp/cupsd.out" 2>&1 &
cupsd_pid=$!

export CUPS_SERVER=$sock
# Bounded: a daemon that does not answer within 20 s is a failure, not a wait.
i=0
until lpstat -r 2>/dev/null | grep -q 'scheduler is running'; do
    kill -0 "$cupsd_pid" 2>/dev/null || fail "cupsd exited at startup"
    [ $i -lt 200 ] || fail "cupsd did not answer on $sock within 20 s"
    sleep 0.1
    i=$((i + 1))
done

lpadmin -p "$queue" -E -v "file://$tmp/out/sheet.pdf" -P "$ppd" 2>"$tmp/lpadmin.err" ||
    fail "lpadmin could not add the queue: $(cat "$tmp/lpadmin.err")"
lpstat -a "$queue" | grep -q 'accepting requests' || fail "queue $queue does not accept jobs"
lpstat -p "$queue" | grep -q 'enabled' || fail "queue $queue is not enabled"

# Two queues that do not print: one refuses every job, one is stopped and only holds them. Each
# carries the reason an administrator would give, which the program must pass on.
for q in "$rejecting" "$stopped"; do
    lpadmin -p "$q" -E -v "file://$tmp/out/$q.pdf" -P "$ppd" 2>"$tmp/lpadmin.err" ||
        fail "lpadmin could not add the queue $q: $(cat "$tmp/lpadmin.err")"
done
cupsreject -r "$rejecting_reason" "$rejecting" || fail "cupsreject failed on $rejecting"
cupsdisable -r "$stopped_reason" "$stopped" || fail "cupsdisable failed on $stopped"
lpstat -a "$rejecting" | grep -q 'not accepting' || fail "queue $rejecting still accepts jobs"
lpstat -p "$stopped" | grep -q 'disabled' || fail "queue $stopped is not stopped"

# Startup (20 s) and the test (80 s) stay within ctest's TIMEOUT (120 s), so the daemon is
# always stopped here and never outlives a killed run.
set +e
# In the C locale CUPS gives its reasons in English, as the test expects them.
LC_ALL=C TONVERA_CUPS_QUEUE=$queue TONVERA_CUPS_OUTPUT_DIR=$tmp/out \
    TONVERA_CUPS_REJECTING_QUEUE=$rejecting TONVERA_CUPS_REJECTING_REASON=$rejecting_reason \
    TONVERA_CUPS_STOPPED_QUEUE=$stopped TONVERA_CUPS_STOPPED_REASON=$stopped_reason \
    timeout 80 "$test_exe"
status=$?
set -e
[ "$status" -ne 124 ] || echo "cups_print: the test did not finish within 80 s" >&2
exit "$status"
