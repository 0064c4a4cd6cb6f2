/*
 * Converts between the program's UTF-8 byte strings and QString, with paths going instead through
 * Qt's file-name encoding; multi-line texts also have their carriage returns turned into line
 * breaks.
 */
#include "kit/qt/text_conversion.h"

#include <QByteArray>
#include <QFile>

namespace kitqt {

QString ToQ(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

std::string FromQ(const QString& s) {
  const QByteArray b = s.toUtf8();
  return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

QString ToQMultiLine(std::string_view s) {
  QString q = ToQ(s);
  // Pairs go first so each becomes one break; replacing lone "\r" first would turn "\r\n" into
  // two.
  q.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  q.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return q;
}

QString PathToQ(std::string_view path) {
  return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

std::string PathFromQ(const QString& path) {
  const QByteArray b = QFile::encodeName(path);
  return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

}  // namespace kitqt
