#!/bin/sh
# Stands in for nudgerctl when help2man writes nudgerctl.1: --help prints the program's own
# help followed by the help of each of its commands, reshaped into the paragraphs help2man
# turns into a COMMANDS section, so the manual page never holds a hand-kept copy of an option.
#   NUDGERCTL=<path of nudgerctl> nudgerctl-help-for-man.sh --help|--version
set -eu
ctl=${NUDGERCTL:?NUDGERCTL must name the nudgerctl executable}

case ${1:-} in
--version) exec "$ctl" --version ;;
--help) ;;
*) echo "usage: $0 --help|--version" >&2; exit 2 ;;
esac

help=$("$ctl" --help)
commands=$(printf '%s\n' "$help" | sed -n '/^Subcommands:$/,/^$/s/^  \([a-z][a-z-]*\) .*/\1/p')
[ -n "$commands" ] || { echo "no commands in nudgerctl --help" >&2; exit 1; }

# Everything before the command list; the commands get their own section below.
printf '%s\n' "$help" | sed '/^Subcommands:$/,$d'
printf '\n*Commands*\n'
for command in $commands; do
    # "Usage: nudgerctl wake [OPTIONS] [HOST...]" heads the command's subsection, its
    # summary line follows indented; the positionals and options become one list.
    "$ctl" "$command" --help | awk '
        NR == 1 { summary = $0; next }
        /^Usage: / { sub(/^Usage: /, ""); print $0 ":"; print "  " summary; next }
        /^(Positionals|Options):$/ { next }
        /^  -h,--help / { next }
        { print }'
    echo
done
