#pragma once

// Builds small Windows executable images byte by byte, so that the version
// reader can be tested without shipping binaries: a DOS header, the PE headers,
// and one ".rsrc" section whose resource tree holds a version block.

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace pe_test {

struct ImageOptions
{
    bool pe32Plus = false;
    bool withResourceDirectory = true;
    std::uint32_t resourceType = 16; // the version resource
    std::uint16_t major = 8;
    std::uint16_t minor = 0;
    std::uint16_t release = 2;
    std::uint16_t build = 11;
};

inline void put16(QByteArray& bytes, qsizetype at, std::uint32_t value)
{
    bytes[at] = char(value & 0xFF);
    bytes[at + 1] = char((value >> 8) & 0xFF);
}

inline void put32(QByteArray& bytes, qsizetype at, std::uint32_t value)
{
    put16(bytes, at, value & 0xFFFF);
    put16(bytes, at + 2, value >> 16);
}

// Offsets of the parts that tests damage on purpose.
constexpr qsizetype kPeHeader = 0x40;
constexpr qsizetype kSectionRaw = 0x200;
constexpr std::uint32_t kSectionRva = 0x1000;
constexpr qsizetype kVersionBlock = kSectionRaw + 0x58;
constexpr qsizetype kFixedInfo = kVersionBlock + 40;
constexpr qsizetype kVersionBlockSize = 40 + 52;
constexpr qsizetype kImageSize = kSectionRaw + 0x200;

inline QByteArray makeImage(const ImageOptions& o = {})
{
    QByteArray b(kImageSize, '\0');
    b[0] = 'M';
    b[1] = 'Z';
    put32(b, 0x3C, kPeHeader);

    b[kPeHeader] = 'P';
    b[kPeHeader + 1] = 'E';
    const qsizetype coff = kPeHeader + 4;
    const std::uint32_t optionalSize = o.pe32Plus ? 240 : 224;
    put16(b, coff, o.pe32Plus ? 0x8664 : 0x14C); // machine
    put16(b, coff + 2, 1);                       // one section
    put16(b, coff + 16, optionalSize);
    put16(b, coff + 18, 0x0102); // executable image

    const qsizetype optional = coff + 20;
    put16(b, optional, o.pe32Plus ? 0x20B : 0x10B);
    const qsizetype directories = optional + (o.pe32Plus ? 112 : 96);
    put32(b, directories - 4, 16); // number of data directories
    const std::uint32_t resourceSize = 0x58 + kVersionBlockSize;
    if (o.withResourceDirectory) {
        put32(b, directories + 2 * 8, kSectionRva);
        put32(b, directories + 2 * 8 + 4, resourceSize);
    }

    const qsizetype section = optional + optionalSize;
    b.replace(section, 5, ".rsrc");
    put32(b, section + 8, resourceSize); // virtual size
    put32(b, section + 12, kSectionRva); // virtual address
    put32(b, section + 16, 0x200);       // size of raw data
    put32(b, section + 20, kSectionRaw); // pointer to raw data
    put32(b, section + 36, 0x40000040);  // initialised data, readable

    // Resource tree: type -> name -> language -> data entry.
    const qsizetype r = kSectionRaw;
    put16(b, r + 14, 1);
    put32(b, r + 16, o.resourceType);
    put32(b, r + 20, 0x80000000 | 0x18);
    put16(b, r + 0x18 + 14, 1);
    put32(b, r + 0x18 + 16, 1);
    put32(b, r + 0x18 + 20, 0x80000000 | 0x30);
    put16(b, r + 0x30 + 14, 1);
    put32(b, r + 0x30 + 16, 0x0416); // Portuguese (Brazil)
    put32(b, r + 0x30 + 20, 0x48);
    put32(b, r + 0x48, kSectionRva + 0x58);
    put32(b, r + 0x48 + 4, kVersionBlockSize);

    // Version block with its fixed file information and no children.
    const qsizetype v = kVersionBlock;
    put16(b, v, kVersionBlockSize);
    put16(b, v + 2, 52);
    const QString key = QStringLiteral("VS_VERSION_INFO");
    for (qsizetype i = 0; i < key.size(); ++i)
        put16(b, v + 6 + 2 * i, key[i].unicode());
    const qsizetype f = kFixedInfo;
    put32(b, f, 0xFEEF04BD);
    put32(b, f + 4, 0x00010000);
    put32(b, f + 8, std::uint32_t(o.major) << 16 | o.minor);
    put32(b, f + 12, std::uint32_t(o.release) << 16 | o.build);
    put32(b, f + 16, std::uint32_t(o.major) << 16 | o.minor);
    put32(b, f + 20, std::uint32_t(o.release) << 16 | o.build);
    put32(b, f + 32, 0x00040004); // Windows NT, 32-bit
    put32(b, f + 36, 1);          // application
    return b;
}

} // namespace pe_test
