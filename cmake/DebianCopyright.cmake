# Writes Debian's machine-readable copyright file from LICENSE, so the licence text has one
# copy. Run as: cmake -DLICENSE_FILE=... -DOUTPUT=... -DCONTACT=... -DHOMEPAGE=... -P this
file(READ ${LICENSE_FILE} license)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]+)" notice "${license}")
if(NOT notice)
    message(FATAL_ERROR "${LICENSE_FILE}: no 'Copyright (c) <year> <holder>' line")
endif()
set(holder "${CMAKE_MATCH_1}")
# The licence's terms: everything from its first paragraph after the notice.
string(FIND "${license}" "Permission is hereby granted" start)
if(start LESS 0)
    message(FATAL_ERROR "${LICENSE_FILE}: not the MIT licence this file describes")
endif()
string(SUBSTRING "${license}" ${start} -1 terms)
string(STRIP "${terms}" terms)
# In a field's text every line is indented by one blank and an empty line is " .".
string(REPLACE "\n" "\n " terms "${terms}")
string(REPLACE "\n \n" "\n .\n" terms "${terms}")

file(WRITE ${OUTPUT} "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Nudger
Upstream-Contact: ${CONTACT}
Source: ${HOMEPAGE}

Files: *
Copyright: ${holder}
License: Expat

License: Expat
 ${terms}
")
