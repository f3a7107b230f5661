/*
 * Converts strings by pointer and explicit size in both directions, so bytes after an embedded
 * zero are kept.
 */
#include "ui/text_codec.h"

namespace ms {

QString ToQString(const std::string& bytes)
{
    return QString::fromLocal8Bit(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string FromQString(const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

}  // namespace ms
