#include "notes/EncryptText.h"

#include "notes/CodePage.h"

#include <array>

QString EncryptText(QString &text)
{
    static const std::array<char16_t, 256> &table = *notes::CodePage::singleByteTable(1252);
    const qsizetype n = text.size();
    QChar *data = text.data();
    for (qsizetype i = 0; i < n; ++i) {
        const int code = notes::CodePage::toWindows1252(data[i].unicode(), true);
        if (code <= 0 || code == 128)
            continue;
        data[i] = QChar(table[code < 128 ? code + 128 : code - 128]);
    }
    return text;
}
