#pragma once
// The one conversion between the program's byte texts and Qt's (internal to
// kit/qt/). Every widget, dialog, drawn text and file name passes through here;
// nothing in the kit converts on its own.
// - Texts (fields, titles, labels, captions, printed and drawn text) are UTF-8:
//   a letter typed or shown keeps its bytes and its look. Bytes that are not
//   UTF-8 (a text from an older file) show as the replacement character.
// - File and folder names are in Qt's file-name encoding (QFile::encodeName,
//   UTF-8 on this system), the bytes the file system is handed.

#include <QString>
#include <string>
#include <string_view>

namespace kitqt {

QString ToQ(std::string_view s);
std::string FromQ(const QString& s);
// A dialog or message text: "\r\n" and "\r" become line breaks.
QString ToQMultiLine(std::string_view s);

QString PathToQ(std::string_view path);
std::string PathFromQ(const QString& path);

}  // namespace kitqt
