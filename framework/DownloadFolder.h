#pragma once

#include <QString>

// The download folder that the text of an XDG user-dirs.dirs file names in
// its XDG_DOWNLOAD_DIR line: a quoted path, absolute or "$HOME/..." (home
// standing for $HOME), backslash escaping the next character; the last such
// line counts. Empty when no line names one.
QString DownloadFolderNamedIn(const QString& userDirs, const QString& home);

// Where a download is offered to be saved: the user's download folder when
// $XDG_CONFIG_HOME/user-dirs.dirs (~/.config unless set) names one, made if
// it is not there yet; otherwise HOME. Never the working directory, which is
// whatever folder the launcher happened to start the program in.
QString DownloadFolder();
