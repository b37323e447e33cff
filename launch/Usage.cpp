/*
 * Holds the help text and decides from the raw command line, before it is split into options,
 * whether that text is wanted.
 */
#include "Usage.h"

#include <string>

const std::string_view kUsage =
    R"(Usage: quorvel [/hwnd=<id>] [/serial=<number> | /reference=<number>]

Shows the certificate authority's fee-payment guide page for a serial or
reference number in one window, and when the window goes away sends the
launcher's window one X11 message with the reason.

  /hwnd=<id>           decimal id of the launcher's X11 window to notify
                       (0 or absent: none)
  /serial=<number>     the certificate's serial number, POSTed as serial=<number>
  /reference=<number>  the reference number, used only without a serial number
  --help               prints this text and ends

A value runs to the next option or the end of the command line, and cannot
hold a blank. Other words that start with / or - are ignored; the first word
that starts with neither is taken as a document to open.

quorvel-launch starts Quorvel for a caller without an X11 window of its own
(quorvel-launch --help). Everything a launcher needs, the message and its
reasons included: docs/launcher.md in Quorvel's sources.
)";

// A null command line asks for nothing.
bool AsksForUsage(const char* cmdLine) {
  if (cmdLine == nullptr) {
    return false;
  }
  // The added blanks let one search cover a word at the start, in the middle or at the end:
  // "--help" alone becomes " --help " and matches, while "--helpme" has no blank after the p and
  // does not.
  const std::string padded = std::string(" ") + cmdLine + ' ';
  return padded.find(" --help ") != std::string::npos;
}
