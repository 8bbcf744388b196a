/*
 * Finds the file version of a Windows executable image by walking its headers and resource tree
 * with bounds-checked reads. PeReader::version checks the DOS and PE signatures, records where the
 * section table lies and the address of the resource directory, then fromTypes descends the type,
 * name and language levels to the first data entry whose block parses as a version block. Every
 * virtual address is turned into a file offset by offsetOf before anything there is read, and
 * every read goes through Image, which answers nothing rather than reading past the end.
 * readPeVersion maps the file, or reads it whole when mapping fails, and parses those bytes.
 */
#include "platform/files/PeVersion.h"

#include "platform/files/FileLookup.h"

#include <QByteArray>
#include <QFile>

namespace platform {

namespace {

// Every number of the image is little-endian and every offset in it comes
// from the file itself, so each read checks its bounds first.
class Image
{
public:
    explicit Image(QByteArrayView bytes) : m_bytes(bytes) {}

    bool has(quint64 offset, quint64 length) const
    {
        const auto size = static_cast<quint64>(m_bytes.size());
        // Written as a subtraction so that no sum can wrap: with a size of 10, has(8, 2) holds,
        // has(9, 2) does not, and an offset near the top of the 64-bit range fails the first test.
        return offset <= size && length <= size - offset;
    }

    std::optional<quint16> u16(quint64 offset) const
    {
        if (!has(offset, 2))
            return std::nullopt;
        // Low byte first: the bytes 4D 5A give 0x5A4D.
        return static_cast<quint16>(byte(offset) | byte(offset + 1) << 8);
    }

    std::optional<quint32> u32(quint64 offset) const
    {
        if (!has(offset, 4))
            return std::nullopt;
        return static_cast<quint32>(byte(offset)) | static_cast<quint32>(byte(offset + 1)) << 8 |
               static_cast<quint32>(byte(offset + 2)) << 16 | static_cast<quint32>(byte(offset + 3)) << 24;
    }

private:
    quint32 byte(quint64 offset) const { return static_cast<quint8>(m_bytes[static_cast<qsizetype>(offset)]); }

    QByteArrayView m_bytes;
};

constexpr quint16 kDosSignature = 0x5A4D;    // "MZ"
constexpr quint32 kPeSignature = 0x00004550; // "PE\0\0"
constexpr quint16 kPe32 = 0x10B;
constexpr quint16 kPe32Plus = 0x20B;
constexpr quint32 kResourceDirectory = 2; // index among the data directories
constexpr quint32 kVersionResource = 16;  // resource type of the version information
constexpr quint32 kSubdirectory = 0x80000000;
constexpr quint32 kFixedInfoSignature = 0xFEEF04BD;
constexpr quint32 kFixedInfoSize = 52;
// Directory entries may point at each other; this bounds the walk of a
// malicious or damaged resource tree.
constexpr int kMaxEntries = 4096;
// The most sections the system's loader accepts in an image.
constexpr quint16 kMaxSections = 96;

// Where the section headers start in the file and how many there are; set by version() before any
// address is translated.
struct SectionMap
{
    quint64 table = 0;
    quint32 count = 0;
};

class PeReader
{
public:
    explicit PeReader(QByteArrayView bytes) : m_image(bytes) {}

    // The order matters: m_sections and m_resourceRva are set before fromTypes, since offsetOf and
    // entries read them. A read past the end gives no value, and comparing no value with a
    // signature is simply unequal.
    std::optional<PeVersion> version()
    {
        if (m_image.u16(0) != kDosSignature)
            return std::nullopt;
        const auto peOffset = m_image.u32(0x3C);
        if (!peOffset || m_image.u32(*peOffset) != kPeSignature)
            return std::nullopt;
        // The COFF header follows the four signature bytes: section count at 2, optional header
        // size at 16, and the optional header after its 20 bytes.
        const quint64 coff = quint64(*peOffset) + 4;
        const auto sectionCount = m_image.u16(coff + 2);
        const auto optionalSize = m_image.u16(coff + 16);
        if (!sectionCount || !optionalSize || *sectionCount > kMaxSections)
            return std::nullopt;
        const quint64 optional = coff + 20;
        m_sections = {optional + *optionalSize, *sectionCount};

        const auto magic = m_image.u16(optional);
        quint64 directoryCountAt = 0;
        // The count of data directories sits 92 bytes into a 32-bit optional header and 108 into a
        // 64-bit one; the 8-byte directories follow it, so the resource one (index 2) is 4 + 16 =
        // 20 bytes past the count.
        if (magic == kPe32)
            directoryCountAt = optional + 92;
        else if (magic == kPe32Plus)
            directoryCountAt = optional + 108;
        else
            return std::nullopt;
        const auto directoryCount = m_image.u32(directoryCountAt);
        const quint64 resourceEntry = directoryCountAt + 4 + 8 * kResourceDirectory;
        // The image must declare more than two directories, and the resource one must lie within
        // the optional header's declared size; an address of zero means no resources.
        if (!directoryCount || *directoryCount <= kResourceDirectory || resourceEntry + 8 > optional + *optionalSize)
            return std::nullopt;
        const auto resourceRva = m_image.u32(resourceEntry);
        if (!resourceRva || *resourceRva == 0)
            return std::nullopt;
        m_resourceRva = *resourceRva;
        return fromTypes();
    }

private:
    // The file offset of `length` bytes at the virtual address `rva`, when a
    // section holds all of them in the file.
    std::optional<quint64> offsetOf(quint64 rva, quint64 length) const
    {
        // Each section header is 40 bytes: virtual address at 12, size in the file at 16, file
        // offset at 20. Only bytes present in the file count, so an address past a section's raw
        // data is found in no section.
        for (quint32 i = 0; i < m_sections.count; ++i) {
            const quint64 header = m_sections.table + 40 * quint64(i);
            const auto address = m_image.u32(header + 12);
            const auto rawSize = m_image.u32(header + 16);
            const auto rawOffset = m_image.u32(header + 20);
            if (!address || !rawSize || !rawOffset)
                return std::nullopt;
            if (rva < *address || rva - *address >= *rawSize)
                continue;
            const quint64 within = rva - *address;
            // The whole range must fit in one section's raw data; a block that runs past it gives
            // nothing.
            if (length > *rawSize - within)
                return std::nullopt;
            const quint64 offset = *rawOffset + within;
            return m_image.has(offset, length) ? std::optional<quint64>(offset) : std::nullopt;
        }
        return std::nullopt;
    }

    // `target` is an offset within the resource tree whose top bit marks a further directory
    // rather than a data entry.
    struct Entry
    {
        quint32 name = 0;
        quint32 target = 0;
    };

    // The entries of the resource directory at `offset` from the start of the
    // resource tree, in file order.
    QList<Entry> entries(quint32 offset)
    {
        QList<Entry> result;
        const auto header = offsetOf(quint64(m_resourceRva) + offset, 16);
        if (!header)
            return result;
        // A directory header is 16 bytes, with the counts of named and numbered entries at 12 and
        // 14; the 8-byte entries follow as one run. The header was checked to lie in the file, so
        // these reads are present.
        const quint32 count = quint32(*m_image.u16(*header + 12)) + *m_image.u16(*header + 14);
        // m_budget is shared by every call on this reader, so kMaxEntries bounds the entries read
        // over the whole tree, not per directory.
        for (quint32 i = 0; i < count && m_budget > 0; ++i, --m_budget) {
            const auto at = offsetOf(quint64(m_resourceRva) + offset + 16 + 8 * quint64(i), 8);
            if (!at)
                break;
            result.append({*m_image.u32(*at), *m_image.u32(*at + 4)});
        }
        return result;
    }

    std::optional<PeVersion> fromTypes()
    {
        for (const Entry& type : entries(0)) {
            if (type.name != kVersionResource || !(type.target & kSubdirectory))
                continue;
            for (const Entry& name : entries(type.target & ~kSubdirectory)) {
                if (!(name.target & kSubdirectory))
                    continue;
                // The first language whose data yields a version wins; a damaged one is skipped
                // and the next tried.
                for (const Entry& language : entries(name.target & ~kSubdirectory)) {
                    if (language.target & kSubdirectory)
                        continue;
                    if (auto found = fromData(language.target))
                        return found;
                }
            }
        }
        return std::nullopt;
    }

    // A resource data entry: the address and size of the version block.
    std::optional<PeVersion> fromData(quint32 offset) const
    {
        const auto entry = offsetOf(quint64(m_resourceRva) + offset, 16);
        if (!entry)
            return std::nullopt;
        // This address is image-relative, not relative to the resource tree, so it is translated
        // directly.
        const quint32 rva = *m_image.u32(*entry);
        const quint32 size = *m_image.u32(*entry + 4);
        const auto block = offsetOf(rva, size);
        if (!block)
            return std::nullopt;
        return fromVersionBlock(*block, size);
    }

    // The version block: its length, the length of its value, its type, the key
    // "VS_VERSION_INFO" in UTF-16 with its terminating zero, padding to four
    // bytes, then the fixed file information.
    std::optional<PeVersion> fromVersionBlock(quint64 block, quint32 size) const
    {
        static constexpr char16_t kKey[] = u"VS_VERSION_INFO";
        constexpr quint64 keyChars = sizeof(kKey) / sizeof(char16_t); // terminating zero included
        // With 16 UTF-16 units of key, the value starts at 6 + 32 = 38, rounded up to 40 bytes
        // into the block.
        constexpr quint64 valueAt = (6 + 2 * keyChars + 3) & ~quint64(3);

        const auto length = m_image.u16(block);
        const auto valueLength = m_image.u16(block + 2);
        if (!length || !valueLength || *valueLength < kFixedInfoSize)
            return std::nullopt;
        // The shorter of the block's own length and the resource size bounds it, and the fixed
        // information must end within it: 40 + 52 = 92 bytes.
        const quint64 limit = qMin<quint64>(*length, size);
        if (valueAt + kFixedInfoSize > limit)
            return std::nullopt;
        for (quint64 i = 0; i < keyChars; ++i)
            if (m_image.u16(block + 6 + 2 * i) != static_cast<quint16>(kKey[i]))
                return std::nullopt;
        const quint64 fixed = block + valueAt;
        if (m_image.u32(fixed) != kFixedInfoSignature)
            return std::nullopt;
        // The most and least significant halves of the file version, each two 16-bit parts:
        // 0x00080000 and 0x000000D4 give 8.0.0.212.
        const quint32 high = *m_image.u32(fixed + 8);
        const quint32 low = *m_image.u32(fixed + 12);
        return PeVersion{static_cast<quint16>(high >> 16), static_cast<quint16>(high & 0xFFFF),
                         static_cast<quint16>(low >> 16), static_cast<quint16>(low & 0xFFFF)};
    }

    Image m_image;
    SectionMap m_sections;
    quint32 m_resourceRva = 0;
    int m_budget = kMaxEntries;
};

} // namespace

std::optional<PeVersion> parsePeVersion(QByteArrayView image)
{
    return PeReader(image).version();
}

std::optional<PeVersion> readPeVersion(const QString& fileName)
{
    QFile file(lookupFile(fileName));
    if (!file.open(QIODevice::ReadOnly) || file.size() <= 0)
        return std::nullopt;
    // The view into the mapping is used only within this call, while `file` is still open; a file
    // that cannot be mapped is read whole instead.
    if (const uchar* mapped = file.map(0, file.size()))
        return parsePeVersion(QByteArrayView(mapped, static_cast<qsizetype>(file.size())));
    const QByteArray bytes = file.readAll();
    return parsePeVersion(bytes);
}

} // namespace platform
