/*
 * Converts byte strings to Qt strings through DisplayText, and back as UTF-8.
 */
#include "ui/common/text_codec.h"

#include "core/text_decoding.h"

namespace ms {

QString ToQString(const std::string& bytes)
{
    // Declared here because the view may point into it until fromUtf8 has copied the text.
    std::string scratch;
    const std::string_view text = DisplayText(bytes, kNoCodePage, scratch);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string FromQString(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

}  // namespace ms
