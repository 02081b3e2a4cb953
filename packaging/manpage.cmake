# Writes the manual page of orvikit from the README: the name from its opening sentence, and
# from "Playing" and "The headless driver" the first paragraph, the synopsis line and the
# option, exit status and command tables, so the page and the README cannot drift apart.
#   cmake -DREADME=README.md -DVERSION=1.0.0 -DOUT=orvikit.6 -P manpage.cmake
cmake_minimum_required(VERSION 3.25)

# Markdown of a table cell or paragraph to roff: `code` in bold, minus signs and backslashes
# escaped.
function(roff_text text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REPLACE " (below)" "" text "${text}")
  string(REGEX REPLACE "`([^`]*)`" "\\\\fB\\1\\\\fR" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# An option with its argument, such as "--script FILE": the name in bold, the argument in italics.
function(roff_option text out)
  string(REGEX MATCH "^(--[a-z]+)( (.+))?$" matched "${text}")
  if(NOT matched)
    message(FATAL_ERROR "manpage: not an option: ${text}")
  endif()
  string(REPLACE "-" "\\-" name "${CMAKE_MATCH_1}")
  if(NOT "${CMAKE_MATCH_3}" STREQUAL "")
    set(${out} "\\fB${name}\\fR \\fI${CMAKE_MATCH_3}\\fR" PARENT_SCOPE)
  else()
    set(${out} "\\fB${name}\\fR" PARENT_SCOPE)
  endif()
endfunction()

file(STRINGS "${README}" lines ENCODING UTF-8)

# The sections read, in the order the README has them: title, intro (its opening paragraph),
# playing (the paragraph under "## Playing"), options (its table), statuses (the exit statuses'
# table), commands (the driver's table).
set(state title)
set(name "")
set(description "")
set(synopsis "")
set(options "")
set(statuses "")
set(commands "")
foreach(line IN LISTS lines)
  if(state STREQUAL "title" AND line MATCHES "^# ")
    set(state intro)
  elseif(state STREQUAL "intro" AND name STREQUAL "" AND line MATCHES "^([^:]+):")
    string(TOLOWER "${CMAKE_MATCH_1}" name)
  elseif(state STREQUAL "intro" AND line STREQUAL "## Playing")
    set(state playing)
  elseif(state STREQUAL "playing")
    if(line MATCHES "^    orvikit \\[")
      string(STRIP "${line}" synopsis)
    elseif(line STREQUAL "| option | meaning |")
      set(state options)
    elseif(NOT line STREQUAL "" AND synopsis STREQUAL "")
      string(APPEND description " ${line}")
    endif()
  elseif(state STREQUAL "options" OR state STREQUAL "statuses" OR state STREQUAL "commands")
    if(line MATCHES "^\\|---")
    elseif(line MATCHES "^\\| ([^|]+) \\| ([^|]+) \\|$")
      set(first "${CMAKE_MATCH_1}")
      roff_text("${CMAKE_MATCH_2}" meaning)
      if(state STREQUAL "options")
        string(REPLACE "`" "" first "${first}")
        roff_option("${first}" first)
      else()
        roff_text("${first}" first)
      endif()
      string(APPEND ${state} ".TP\n${first}\n${meaning}\n")
    elseif(line STREQUAL "" AND (state STREQUAL "options" OR state STREQUAL "statuses"))
      set(state driver)
    else()
      set(state done)
    endif()
  elseif(state STREQUAL "driver" AND line STREQUAL "| status | when |")
    set(state statuses)
  elseif(state STREQUAL "driver" AND line STREQUAL "| command | effect |")
    set(state commands)
  endif()
endforeach()

if(name STREQUAL "" OR description STREQUAL "" OR synopsis STREQUAL "" OR options STREQUAL ""
   OR statuses STREQUAL "" OR commands STREQUAL "")
  message(FATAL_ERROR "manpage: ${README} lacks its opening sentence, the Playing paragraph, "
                      "the synopsis line, the option table, the exit status table or the command table")
endif()

roff_text("${name}" name)
string(STRIP "${description}" description)
roff_text("${description}" description)
string(REGEX REPLACE "^orvikit " "" synopsis "${synopsis}")
string(REGEX REPLACE "\\[(--[a-z]+)\\]" "[\\1]" synopsis "${synopsis}")
string(REPLACE "-" "\\-" synopsis "${synopsis}")
string(REGEX REPLACE "\\[(\\\\-\\\\-[a-z]+)\\]" "[\\\\fB\\1\\\\fR]" synopsis "${synopsis}")
string(REGEX REPLACE "\\[(\\\\-\\\\-[a-z]+) ([^]]+)\\]" "[\\\\fB\\1\\\\fR \\\\fI\\2\\\\fR]" synopsis "${synopsis}")

file(WRITE "${OUT}" ".TH ORVIKIT 6 \"\" \"Orvikit ${VERSION}\" \"Games\"
.SH NAME
orvikit \\- ${name}
.SH SYNOPSIS
.B orvikit
${synopsis}
.SH DESCRIPTION
${description}
.SH OPTIONS
${options}.SH HEADLESS COMMANDS
With \\fB\\-\\-headless\\fR the game reads one command per line; coordinates are design units,
origin at the bottom\\-left, y up.
${commands}.SH EXIT STATUS
${statuses}.SH FILES
.TP
.I /usr/share/orvikit/
the asset pack: pictures, sounds, fonts and particle descriptions
.TP
.I $XDG_CONFIG_HOME/orvikit/settings.json
the settings changed in the grown-ups' corner (\\fI~/.config/orvikit/settings.json\\fR when
XDG_CONFIG_HOME is unset; \\fIDIR/settings.json\\fR with \\fB\\-\\-data\\fR \\fIDIR\\fR), written only
when one is changed
")
