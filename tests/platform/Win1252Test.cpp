#include "platform/text/Win1252.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Win1252, EncodesAccentsAndTheHighPunctuation)
{
    const QString text = QStringLiteral("Ação €—“x”");
    const QByteArray expected("A\xE7\xE3o \x80\x97\x93x\x94", 10);
    EXPECT_EQ(toWin1252(text), expected);
    EXPECT_EQ(fromWin1252(expected), text);
}

TEST(Win1252, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    EXPECT_EQ(toWin1252(QStringLiteral("a\u0142b\u4E2D") + QString::fromUcs4(U"\U0001F600")), QByteArray("a?b??"));
    // A surrogate without its pair, alone or at the end.
    QString broken = QStringLiteral("x");
    broken.append(QChar(0xD800)).append(u'y').append(QChar(0xDC00)).append(QChar(0xD83D));
    EXPECT_EQ(toWin1252(broken), QByteArray("x?y??"));
}

// Lines are mostly ASCII runs, read several characters at a time: every
// character keeps its place whatever its offset in the run.
TEST(Win1252, CharactersKeepTheirPlaceAtEveryOffsetOfALine)
{
    const QString pair = QString::fromUcs4(U"\U0001F600");
    for (int offset = 0; offset < 9; ++offset) {
        const QString ascii(offset, u'7');
        const QString text = ascii + QStringLiteral("é") + ascii + pair + ascii + QStringLiteral("€") + ascii;
        const QByteArray expected = QByteArray(offset, '7') + '\xE9' + QByteArray(offset, '7') + '?' +
                                    QByteArray(offset, '7') + '\x80' + QByteArray(offset, '7');
        EXPECT_EQ(toWin1252(text), expected) << offset;
        // Appended after what a buffer already holds.
        QByteArray buffer("10");
        appendWin1252(buffer, text);
        EXPECT_EQ(buffer, "10" + expected) << offset;
    }
}
