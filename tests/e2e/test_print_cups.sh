#!/usr/bin/env bash
# Printing to a real CUPS server: a private cupsd with a cups-pdf queue as the
# default printer; a note typed into the real program is printed with Ctrl+P
# and OK, and the PDF the queue wrote is read back. Then a queue that refuses
# jobs: the program says so and keeps the note. Then Cancel: nothing prints.
source "$(dirname "$0")/lib.sh"

# cupsd and the cups-pdf backend need root; install them when missing.
if [[ ! -x /usr/sbin/cupsd || ! -e /usr/lib/cups/backend/cups-pdf ]]; then
  if [[ $(id -u) -ne 0 ]]; then
    echo "SKIPPED: cups and printer-driver-cups-pdf are not installed (needs root)"
    exit 77
  fi
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
    cups printer-driver-cups-pdf >/dev/null || { echo "FAIL: could not install cups"; exit 1; }
fi
if [[ $(id -u) -ne 0 ]]; then
  echo "SKIPPED: the cups-pdf backend runs only under a cupsd started as root"
  exit 77
fi
e2e_need lpadmin cupsreject cupsaccept lpstat pdftotext pdftoppm pdfinfo compare convert
e2e_begin

# A cupsd of our own: its configuration, spool, logs and socket live in a
# folder of this run (readable by the lp user that runs the filters).
cups=$(mktemp -d /tmp/scrivlet-cups.XXXXXX)
chmod 755 "$cups"
mkdir -p "$cups"/{etc/ppd,spool/tmp,cache,state,log,pdf}
chmod 755 "$cups"/{etc,spool,cache,state,log,pdf}
chmod 1777 "$cups/spool/tmp"
cat >"$cups/etc/cups-files.conf" <<CONF
SystemGroup root
ServerRoot $cups/etc
RequestRoot $cups/spool
TempDir $cups/spool/tmp
CacheDir $cups/cache
StateDir $cups/state
AccessLog $cups/log/access_log
ErrorLog $cups/log/error_log
PageLog $cups/log/page_log
Printcap $cups/printcap
CONF
cat >"$cups/etc/cupsd.conf" <<CONF
Listen $cups/cups.sock
LogLevel info
# The job as the program sent it stays in the spool, to be read back.
PreserveJobFiles Yes
Browsing Off
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
queue="scrivlet-e2e-$$"
# cups-pdf reads a configuration named after the queue from /etc/cups; ours
# sends the PDFs and the backend's log into this run's folder.
backend_conf="/etc/cups/cups-pdf-$queue.conf"
printf 'Out %s\nLog %s\n' "$cups/pdf" "$cups/log" >"$backend_conf"

print_cleanup() {
  e2e_cleanup
  rm -f "$backend_conf"
  rm -rf "$cups"
}
trap print_cleanup EXIT

/usr/sbin/cupsd -f -c "$cups/etc/cupsd.conf" -s "$cups/etc/cups-files.conf" \
  >"$cups/log/cupsd.out" 2>&1 &
E2E_PIDS+=($!)
export CUPS_SERVER="$cups/cups.sock"
unset PRINTER LPDEST
for n in $(seq 100); do
  lpstat -r 2>/dev/null | grep -q 'is running' && break
  sleep 0.1
done
lpstat -r 2>/dev/null | grep -q 'is running' || e2e_fail "cupsd did not start: $(cat "$cups/log/error_log")"
ppd=$(ls /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd /usr/share/ppd/cups-pdf/*.ppd 2>/dev/null | head -n1)
[[ -n "$ppd" ]] || e2e_fail "no cups-pdf PPD"
lpadmin -p "$queue" -E -v "cups-pdf:/$queue" -P "$ppd" 2>/dev/null || e2e_fail "lpadmin could not add the queue"
lpadmin -d "$queue" || e2e_fail "lpadmin could not make the queue the default"
e2e_check "the PDF queue is the default printer" grep -q "$queue" <<<"$(lpstat -d)"

# The note window opens directly.
e2e_start_empty_note
e2e_type "Milk and eggs"
e2e_key Return
e2e_type "Bread, 2 loaves"

wait_pdf() {
  local n
  for n in $(seq 600); do
    ls "$cups"/pdf/*.pdf >/dev/null 2>&1 && [[ -z "$(lpstat -o 2>/dev/null)" ]] && return 0
    sleep 0.1
  done
  return 1
}

# File > Print with Ctrl+P, answered OK with Return.
e2e_key ctrl+p
e2e_wait_window '^Scrivlet$' >/dev/null
e2e_shot confirmation
e2e_key Return
e2e_wait_gone '^Scrivlet$'
wait_pdf || e2e_fail "the queue wrote no PDF: $(tail -n 20 "$cups/log/error_log")"
pdf=$(ls "$cups"/pdf/*.pdf | head -n1)
sent=$(ls "$cups"/spool/d*-001 2>/dev/null | head -n1)
cp "$pdf" "$E2E_OUT/printed.pdf"
e2e_check "the job reached CUPS as a PDF" grep -q '^%PDF' <(head -c 4 "$sent")
cp "$sent" "$E2E_OUT/sent.pdf"

# The text of the job as the program sent it. (The cups-pdf driver takes
# PostScript, and that detour loses the text's Unicode: the PDF it writes
# can be seen, not read back. So its pages are compared as pictures.)
text=$(pdftotext -layout "$sent" - | sed 's/[[:space:]]*$//' | grep -v '^$')
echo "$text" | sed 's/^/printed: /'
expected_start=$'Harrowby Scrivlet: Untitled - Scrivlet Gold\nMilk and eggs\nBread, 2 loaves\n_______________________________\nPage Number: 1'
e2e_check "header, note, rule and footer printed in order" test "$(head -n5 <<<"$text")" = "$expected_start"
e2e_check "the date follows the page number" grep -q "$(date +%Y)" <<<"$(sed -n 6p <<<"$text")"
e2e_check "nothing else printed" test "$(wc -l <<<"$text")" -eq 6
e2e_check "the queue wrote one A4 page" \
  grep -Eq '^Pages: *1$' <<<"$(pdfinfo "$pdf")"
# Both pages at 60 dpi, softened so that the two font renderings match; a
# line out of place or a word missing differs in thousands of pixels.
for f in sent printed; do
  src=$sent
  [[ $f == printed ]] && src=$pdf
  pdftoppm -r 60 -gray -singlefile "$src" "$E2E_DIR/$f" 2>/dev/null
  convert "$E2E_DIR/$f.pgm" -blur 0x2 "$E2E_DIR/$f-soft.pgm"
done
differing=$(compare -metric AE -fuzz 15% "$E2E_DIR/sent-soft.pgm" "$E2E_DIR/printed-soft.pgm" null: 2>&1)
ink=$(convert "$E2E_DIR/sent.pgm" -threshold 50% -negate -format '%[fx:round(mean*w*h)]' info:)
echo "pixels that differ: $differing, inked: $ink"
e2e_check "the queue's PDF shows what the program sent" \
  awk -v d="$differing" -v i="$ink" 'BEGIN { exit !(i > 500 && d + 0 == d && d < i / 10) }'
e2e_check "one job" test "$(lpstat -W completed -o "$queue" | wc -l)" -eq 1

# A queue that refuses jobs: the Print button (Alt+P) and OK; the program
# tells why and the note stays as it was.
cupsreject "$queue"
rm -f "$cups"/pdf/*.pdf
e2e_wait_window '^Untitled - Scrivlet Gold$' >/dev/null
e2e_key alt+p
e2e_wait_window '^Scrivlet Print: Untitled - Scrivlet Gold$' >/dev/null
e2e_key Return
e2e_wait_window '^Scrivlet$' >/dev/null
e2e_shot refused
e2e_key Return
e2e_wait_gone '^Scrivlet$'
e2e_check "the refusal is told once, then the note is back" \
  test "$(e2e_title "$(xdotool getactivewindow)")" = "Untitled - Scrivlet Gold"
e2e_check "no job queued" test -z "$(lpstat -o 2>/dev/null)"
cupsaccept "$queue"

# Cancel on the confirmation: "The print job has been cancled", no job.
e2e_key ctrl+p
e2e_wait_window '^Scrivlet$' >/dev/null
e2e_key Escape
e2e_wait_window '^Scrivlet$' >/dev/null
e2e_shot cancelled
e2e_key Return
e2e_wait_gone '^Scrivlet$'
sleep 1
e2e_check "a cancelled print sends nothing" test "$(lpstat -W completed -o "$queue" | wc -l)" -eq 1
e2e_check "no PDF after the refusal and the cancel" test -z "$(ls "$cups"/pdf/ 2>/dev/null | grep pdf)"

# The note is unsaved: Esc asks, No ends the program.
e2e_exit_discarding
echo "PASS: printing through CUPS"
