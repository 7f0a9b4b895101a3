# Turns CHANGELOG.md into the Debian changelog of the native package, which Debian's tools
# parse: one entry per released version ("## 2.4.0.0 - 2026-12-15"), its "### Topic"
# headings as top-level items and the bullets below them as sub-items, wrapped to 78
# columns. "Unreleased" work is left out until a release takes it in.
#   awk -v package=nudger -v maintainer='Name <address>' -f debian-changelog.awk CHANGELOG.md
# POSIX awk only (Debian's default awk is mawk).

function flush(    words, n, i, line, indent) {
    if (text == "")
        return
    n = split(text, words, / +/)
    line = first
    indent = rest
    for (i = 1; i <= n; ++i) {
        if (words[i] == "")
            continue
        if (line != first && line != rest && length(line) + 1 + length(words[i]) > 78) {
            print line
            line = indent
        }
        line = (line == first || line == indent) ? line words[i] : line " " words[i]
    }
    print line
    text = ""
}

# RFC 5322 date at midnight UTC of an ISO date, as the trailer line wants it.
function rfc_date(iso,    y, m, d, yy, k, j, weekday) {
    y = substr(iso, 1, 4) + 0
    m = substr(iso, 6, 2) + 0
    d = substr(iso, 9, 2) + 0
    # Zeller's congruence: 0 is Saturday.
    yy = (m < 3) ? y - 1 : y
    k = yy % 100
    j = int(yy / 100)
    weekday = (d + int(13 * (((m < 3) ? m + 12 : m) + 1) / 5) + k + int(k / 4) + int(j / 4) + 5 * j) % 7
    return substr("SatSunMonTueWedThuFri", weekday * 3 + 1, 3) ", " sprintf("%02d", d) " " \
           substr("JanFebMarAprMayJunJulAugSepOctNovDec", (m - 1) * 3 + 1, 3) " " y \
           " 00:00:00 +0000"
}

function close_entry() {
    flush()
    if (version != "")
        printf "\n -- %s  %s\n", maintainer, rfc_date(date)
    version = ""
}

BEGIN {
    if (package == "" || maintainer == "") {
        print "debian-changelog.awk: set package and maintainer" > "/dev/stderr"
        exit 2
    }
}

/^## / {
    close_entry()
    if ($0 ~ /^## [0-9][0-9.]* - [0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]$/) {
        version = $2
        date = $4
        if (entries++)
            print ""
        printf "%s (%s) unstable; urgency=medium\n\n", package, version
    }
    next
}
version == "" { next }

/^### / {
    flush()
    sub(/^### +/, "")
    text = $0 ":"
    first = "  * "
    rest = "    "
    next
}
/^- / {
    flush()
    sub(/^- +/, "")
    text = $0
    first = "    - "
    rest = "      "
    next
}
/^ *$/ {
    paragraph = (text != "" && first == "  ")
    flush()
    if (paragraph)
        print ""
    next
}
{
    sub(/^ +/, "")
    if (text == "") {  # a paragraph of its own under the version
        first = "  "
        rest = "  "
        text = $0
    } else {
        text = text " " $0
    }
}

END {
    close_entry()
    if (!entries) {
        print "debian-changelog.awk: no released version in the changelog" > "/dev/stderr"
        exit 1
    }
}
