// SPDX-License-Identifier: MIT
// The version block reader: the game's own block as the build writes it, fixture
// blocks sound and damaged, and files that carry no block at all. Every
// failure reads "N\A"; none may crash or read outside the bytes.

#include "ElfFixture.h"
#include "VersionBlockWriter.h"
#include "platform/VersionInfo.h"
#include "platform/VersionResource.h"
#include "texts/Cp1251Literal.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <cstdint>
#include <random>

using namespace tarvel;
using namespace tarvel::versionblock;
using tarvel::test::ElfFile;
using tarvel::test::TElfKind;

namespace {

// Checks how VersionInfo finds the version text in an executable's version section, and that it
// gives the fallback text when a step on the way fails. Helpers build a tree of nodes, Block()
// serialises it, ElfWith() wraps the bytes in a small ELF file, and Write() puts that on disk for
// the reader to open by path. Damage is done either to the serialised block or to the finished
// file. The later tests turn to the built game, first through VersionInfo and then through the
// lower-level query functions, to compare its block byte by byte.
const QByteArray kNone = QByteArray(kNoVersion);
// The project's version, which the game and this program carry.
const QByteArray kGameVersion(TARVEL_VERSION);
// The fixture blocks carry a version of their own, so that a reader that
// looked at this program instead of the file would show.
const QByteArray kFixtureVersion("3.1.4.1");

QByteArray Bytes(const std::vector<std::uint8_t>& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

std::vector<std::uint8_t> Vector(const QByteArray& bytes) {
    return {bytes.begin(), bytes.end()};
}

TNode FileVersion(std::u16string_view text) {
    return String(u"FileVersion", text);
}

// The key is the language and the code page as four hex digits each: "041904E3" is Russian,
// 0x0419, with code page 0x04E3, which is 1251.
TNode Table(std::u16string key, std::vector<TNode> strings) {
    return Group(std::move(key), std::move(strings));
}

TNode Strings(std::vector<TNode> tables) {
    return Group(u"StringFileInfo", std::move(tables));
}

// Each pair is language, then code page, and is stored low byte first: {0x0419, 0x04E3} becomes
// the bytes 19 04 e3 04.
TNode Translations(const std::vector<std::pair<std::uint16_t, std::uint16_t>>& pairs) {
    return Group(u"VarFileInfo", {Translation(pairs)});
}

QByteArray Block(std::vector<TNode> children) {
    return Bytes(Serialise(Root({3, 1, 4, 1}, std::move(children))));
}

// The block laid out as the game's: one Russian table, one translation.
QByteArray SoundBlock() {
    return Block(
        {Strings({Table(u"041904E3", {FileVersion(u"3.1.4.1")})}), Translations({{0x0419, 0x04E3}})});
}

// Overwrites two bytes, low byte first, in a copy, so the caller's sound block stays whole and the
// size does not change: 0x7FFF puts ff at the offset and 7f after it. The offset must lie inside
// the block.
QByteArray WithWord(QByteArray block, qsizetype at, std::uint16_t value) {
    block[at] = static_cast<char>(value & 0xFF);
    block[at + 1] = static_cast<char>(value >> 8);
    return block;
}

// Where the node with this key starts: six bytes before its key.
qsizetype NodeOffset(const QByteArray& block, std::u16string_view key) {
    // Keys are searched as the raw UTF-16 bytes in memory, and the first match wins.
    const QByteArray utf16(reinterpret_cast<const char*>(key.data()), static_cast<qsizetype>(key.size() * 2));
    const qsizetype at = block.indexOf(utf16);
    // The six bytes are three 16-bit words: node length, value length and type. A missing key
    // stays -1 instead of becoming -7.
    return at < 0 ? at : at - 6;
}

// Another section stands before the version section, so a reader that took the first one instead
// of looking for the name would fail.
QByteArray ElfWith(const QByteArray& block, TElfKind kind = TElfKind::Little64) {
    return Bytes(ElfFile({{".text", {0x90, 0x90}}, {platform::kVersionSection, Vector(block)}}, kind));
}

}  // namespace

class TestVersionResource : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void fixtureBlocks_data();
    void fixtureBlocks();
    void damagedBlocks_data();
    void damagedBlocks();
    void files_data();
    void files();
    void valueClaimingMoreThanItsNode();

    void builtGame_data();
    void builtGame();
    void runningExecutable();
    void everyReaderReadsAnew();

    void gameBlockLayout();

private:
    // With the default name, each call replaces the previous fixture at the same path.
    QString Write(const QByteArray& contents, const QString& name = QStringLiteral("fixture"));

    QTemporaryDir Dir;
};

void TestVersionResource::initTestCase() {
    QVERIFY(Dir.isValid());
}

QString TestVersionResource::Write(const QByteArray& contents, const QString& name) {
    const QString path = Dir.filePath(name);
    QFile file(path);
    // A file that was not written would read as "N\A" and let the damaged rows pass untested, so
    // the run stops here.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(contents) != contents.size()) {
        qFatal("cannot write the fixture %s", qPrintable(path));
    }
    return path;
}

void TestVersionResource::fixtureBlocks_data() {
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<QByteArray>("version");  // Windows-1251

    // The two tables carry different versions, so the result tells which one was read.
    const TNode russian = Table(u"041904E3", {FileVersion(u"3.1.4.1")});
    const TNode english = Table(u"040904B0", {FileVersion(u"2.5.0.1")});

    QTest::newRow("laid out as the game's") << SoundBlock() << kFixtureVersion;
    QTest::newRow("a string table without a translation list") << Block({Strings({russian})}) << kNone;
    QTest::newRow("VarFileInfo without Translation")
        << Block({Strings({russian}), Group(u"VarFileInfo", {})}) << kNone;
    QTest::newRow("an empty translation list") << Block({Strings({russian}), Translations({})}) << kNone;
    // Two bytes give the language 0x0419 but no code page, so no table key can be made from them,
    // although the Russian table is there.
    QTest::newRow("a translation list shorter than one pair")
        << Block({Strings({russian}),
                  Group(u"VarFileInfo", {TNode{u"Translation", false, {0x19, 0x04}, 2, {}}})})
        << kNone;
    // Decoys stand before the right table: a lower-case key, and one without
    // the leading zeros. Only "040904B0" may be found.
    QTest::newRow("first translation 0409/04B0: four upper-case digits each")
        << Block({Strings({Table(u"040904b0", {FileVersion(u"lower case")}),
                           Table(u"4094B0", {FileVersion(u"no leading zeros")}), russian, english}),
                  Translations({{0x0409, 0x04B0}, {0x0419, 0x04E3}})})
        << QByteArray("2.5.0.1");
    QTest::newRow("two translations, the first without FileVersion")
        << Block({Strings({Table(u"041904E3", {String(u"ProductName", u"Tarvel")}), english}),
                  Translations({{0x0419, 0x04E3}, {0x0409, 0x04B0}})})
        << kNone;
    QTest::newRow("the first translation has no table")
        << Block({Strings({english}), Translations({{0x0419, 0x04E3}, {0x0409, 0x04B0}})}) << kNone;
    // The bytes spell "1.0" in UTF-16, so it is the type word, not the content, that makes the
    // reader refuse them.
    QTest::newRow("FileVersion stored as binary data")
        << Block({Strings({Table(u"041904E3",
                                 {TNode{u"FileVersion", false, {'1', 0, '.', 0, '0', 0, 0, 0}, 8, {}}})}),
                  Translations({{0x0419, 0x04E3}})})
        << kNone;
    // Eight characters come back as eight bytes, one for each letter, where UTF-8 would take
    // twelve.
    QTest::newRow("Cyrillic letters come in Windows-1251")
        << Block(
               {Strings({Table(u"041904E3", {FileVersion(u"1.0 бета")})}), Translations({{0x0419, 0x04E3}})})
        << QByteArray(cp1251::kBytes<"1.0 бета">.data());
    // A text's value length counts UTF-16 units, not bytes: 3 for these six bytes. Binary values
    // count bytes, as the 8 in the row above does.
    TNode unterminated{u"FileVersion", true, {'1', 0, '.', 0, '2', 0}, 3, {}};
    QTest::newRow("a text without its NUL ends with its node")
        << Block({Strings({Table(u"041904E3", {unterminated})}), Translations({{0x0419, 0x04E3}})})
        << QByteArray("1.2");
    TNode overlong = FileVersion(u"3.1.4.1");
    // Claims 500 characters where the node holds seven and a NUL. A ProductName node follows it in
    // the row, so there are foreign bytes to run into.
    overlong.ValueLength = 500;
    const QByteArray sound = SoundBlock();
    // Offset 2 in a node is its value length. It claims 65535 bytes, the node holds four, and
    // those four still give the pair 0419/04E3 that leads to the version.
    QTest::newRow("a translation list claiming more than its node holds is cut there")
        << WithWord(sound, NodeOffset(sound, u"Translation") + 2, 0xFFFF) << kFixtureVersion;
    QTest::newRow("a text claiming more than its node holds is cut there")
        << Block({Strings({Table(u"041904E3", {overlong, String(u"ProductName", u"x")})}),
                  Translations({{0x0419, 0x04E3}})})
        << kFixtureVersion;
}

void TestVersionResource::fixtureBlocks() {
    QFETCH(QByteArray, block);
    QFETCH(QByteArray, version);
    // Compared as raw bytes, so the Windows-1251 text is never decoded.
    QCOMPARE(QByteArray::fromStdString(VersionInfo(Write(ElfWith(block)).toStdString()).Version), version);
}

void TestVersionResource::damagedBlocks_data() {
    QTest::addColumn<QByteArray>("block");

    const QByteArray sound = SoundBlock();
    const qsizetype translation = NodeOffset(sound, u"Translation");
    const qsizetype table = NodeOffset(sound, u"041904E3");
    // WithWord() writes at these offsets without checking them, and a missing key would give -1.
    QVERIFY(translation > 0 && table > 0);

    // Just the three header words, with no key after them.
    QTest::newRow("cut to its header") << sound.first(6);
    // The root still states its full length, now one more than the bytes present, and that is
    // enough to refuse the whole block.
    QTest::newRow("cut by one byte") << sound.chopped(1);
    QTest::newRow("cut in half") << sound.first(sound.size() / 2);
    QTest::newRow("root longer than the block") << WithWord(sound, 0, 0xFFFF);
    // Four bytes cannot hold even the six bytes of the header.
    QTest::newRow("root shorter than a header") << WithWord(sound, 0, 4);
    QTest::newRow("root length zero") << WithWord(sound, 0, 0);
    // A node length of 32767 runs past the parent and makes the block unreadable. An exaggerated
    // value length is merely cut to its node, as the rows of fixtureBlocks show.
    QTest::newRow("translation list running past its parent") << WithWord(sound, translation, 0x7FFF);
    QTest::newRow("string table running past its parent") << WithWord(sound, table, 0x7FFF);
    // The length word is 0x0010, so the node is 16 bytes: six of header and ten of key, five
    // letters A with no NUL among them.
    QTest::newRow("a key without its NUL") << QByteArray::fromHex("1000000000004100410041004100410041004100");
    QTest::newRow("all zero bytes") << QByteArray(256, '\0');
    QTest::newRow("all 0xFF bytes") << QByteArray(256, '\xFF');
    // The seed is constant and the standard defines the generator's output, so the noise is the
    // same in each run and a failure can be repeated.
    std::mt19937 random(20090603);
    QByteArray noise(4096, '\0');
    for (char& byte : noise) {
        byte = static_cast<char>(random() & 0xFF);
    }
    QTest::newRow("noise") << noise;
    // The first 92 bytes are the root's header, key and padding, 40 in all, and its fixed part of
    // 52. The noise begins where the children belong.
    QTest::newRow("noise after a sound header") << sound.first(92) + noise;
}

void TestVersionResource::damagedBlocks() {
    QFETCH(QByteArray, block);
    QCOMPARE(QByteArray::fromStdString(VersionInfo(Write(ElfWith(block)).toStdString()).Version), kNone);
}

void TestVersionResource::files_data() {
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("special");  // "missing", "directory", or empty for a file with the contents
    QTest::addColumn<QByteArray>("version");

    const QByteArray sound = SoundBlock();
    const QByteArray elf = ElfWith(sound);
    QTest::newRow("64-bit little-endian ELF") << elf << "" << kFixtureVersion;
    // The byte order of the ELF file concerns its own headers; the block inside is the same
    // little-endian one as in the row above.
    QTest::newRow("32-bit big-endian ELF") << ElfWith(sound, TElfKind::Big32) << "" << kFixtureVersion;
    QTest::newRow("no file") << QByteArray() << "missing" << kNone;
    QTest::newRow("a directory") << QByteArray() << "directory" << kNone;
    QTest::newRow("an empty file") << QByteArray() << "" << kNone;
    // The text contains a version number, which a reader that searched the bytes for one would
    // pick up.
    QTest::newRow("not an ELF file") << QByteArray("#!/bin/sh\necho 3.1.4.1\n") << "" << kNone;
    QTest::newRow("ELF without the section") << Bytes(ElfFile({{".text", {0x90}}})) << "" << kNone;
    // The longer name holds 64 bytes of 0xFF, which would read as "N\A", so the version appears
    // only if the whole name is compared.
    QTest::newRow("a section whose name only begins with the wanted one comes first")
        << Bytes(ElfFile({{std::string(platform::kVersionSection) + "x", Vector(QByteArray(64, '\xFF'))},
                          {platform::kVersionSection, Vector(sound)}}))
        << "" << kFixtureVersion;
    QTest::newRow("the section is empty") << ElfWith(QByteArray()) << "" << kNone;
    QTest::newRow("the section has no bytes in the file")
        << Bytes(ElfFile({{platform::kVersionSection, Vector(sound), 8}})) << "" << kNone;
    // A block states its length in 16 bits, so it cannot exceed 65535 bytes; the padding alone is
    // 65536.
    QTest::newRow("a section larger than any block")
        << ElfWith(sound + QByteArray(0x10000, '\0')) << "" << kNone;
    // The section headers end the file at 64 bytes each, so 70 bytes take the last one and the
    // tail of the one before.
    QTest::newRow("cut inside the section headers") << elf.chopped(70) << "" << kNone;
    QTest::newRow("cut inside the block") << elf.first(elf.indexOf(sound) + sound.size() / 2) << "" << kNone;
    // Sixteen bytes are the ELF identification, without the fields that lead to the section table.
    QTest::newRow("only the identification") << elf.first(16) << "" << kNone;
    // e_shstrndx == e_shnum: one past the table, where a copy of the name
    // table's header lies, which a reader must not take.
    QByteArray pastTheTable = elf + elf.right(64);
    // In a 64-bit ELF header the section count is at bytes 60 and 61 and the index of the name
    // table at 62 and 63. With n sections the indexes run from 0 to n - 1, so an index of n lands
    // exactly on the header copied to the end.
    pastTheTable[62] = pastTheTable[60];
    pastTheTable[63] = pastTheTable[61];
    QTest::newRow("the name table one past the section table") << pastTheTable << "" << kNone;
}

// A binary value claiming more than its node holds ends with the node, not
// with the next node's bytes.
void TestVersionResource::valueClaimingMoreThanItsNode() {
    // The "After" group puts more nodes behind the translation, so reading too far would stay
    // inside the block and show up as extra data instead of an error.
    const QByteArray block =
        Block({Strings({Table(u"041904E3", {FileVersion(u"3.1.4.1")})}), Translations({{0x0419, 0x04E3}}),
               Group(u"After", {String(u"Next", u"node")})});
    const qsizetype translation = NodeOffset(block, u"Translation");
    QVERIFY(translation > 0);
    // The value claims 16 bytes where the node holds the four of one pair.
    const QByteArray claiming = WithWord(block, translation + 2, 16);
    // The span only points into claiming, which must outlive it.
    const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(claiming.constData()),
                                 static_cast<std::size_t>(claiming.size()));
    const std::optional<platform::TVersionValue> value =
        platform::VerQueryValue(bytes, "\\VarFileInfo\\Translation");
    QVERIFY(value.has_value());
    QVERIFY(!value->IsText);
    QCOMPARE(QByteArray::fromStdString(value->Data), QByteArray("\x19\x04\xe3\x04", 4));
}

void TestVersionResource::files() {
    QFETCH(QByteArray, contents);
    QFETCH(QString, special);
    QFETCH(QByteArray, version);

    // The default path is never created: the other rows use the names "fixture" and "directory".
    QString path = Dir.filePath(QStringLiteral("missing"));
    if (special == "directory") {
        QVERIFY(QDir(Dir.path()).mkpath("directory"));
        path = Dir.filePath("directory");
    } else if (special.isEmpty()) {
        // An empty "special" means an ordinary file, even when the contents are empty too.
        path = Write(contents);
    }
    QCOMPARE(QByteArray::fromStdString(VersionInfo(QFile::encodeName(path).toStdString()).Version), version);
}

void TestVersionResource::builtGame_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("version");

    QTest::newRow("the game") << TARVEL_GAME << kGameVersion;
    // The section has to survive stripping, or the shipped program would lose its version.
    QTest::newRow("the game, stripped") << TARVEL_GAME_STRIPPED << kGameVersion;
    QTest::newRow("the game without its version section") << TARVEL_GAME_UNVERSIONED << kNone;
}

void TestVersionResource::builtGame() {
    QFETCH(QString, file);
    QFETCH(QByteArray, version);
    // A missing file also reads as "N\A", so without this check the row for the unversioned game
    // could pass with no game built.
    QVERIFY2(QFile::exists(file), qPrintable(file));
    QCOMPARE(QByteArray::fromStdString(VersionInfo(QFile::encodeName(file).toStdString()).Version), version);
}

void TestVersionResource::runningExecutable() {
    // This test program links the same block as the game.
    QCOMPARE(QByteArray::fromStdString(VersionInfo().Version), kGameVersion);
}

void TestVersionResource::everyReaderReadsAnew() {
    const std::string path = Write(ElfWith(SoundBlock())).toStdString();
    const VersionInfo first(path);
    const VersionInfo second(path);
    QCOMPARE(QByteArray::fromStdString(second.Version), QByteArray::fromStdString(first.Version));

    // Overwrites the same path. The new version is as long as the old one, so the file keeps its
    // size, and a result remembered by path or size would show here as 3.1.4.1.
    Write(ElfWith(
        Block({Strings({Table(u"041904E3", {FileVersion(u"1.0.0.9")})}), Translations({{0x0419, 0x04E3}})})));
    QCOMPARE(QByteArray::fromStdString(VersionInfo(path).Version), QByteArray("1.0.0.9"));
}

void TestVersionResource::gameBlockLayout() {
    const std::string game = QFile::encodeName(TARVEL_GAME).toStdString();
    const std::uint32_t size = platform::GetFileVersionInfoSize(game);
    // The header, key, padding and fixed part take 40 + 52 = 92 bytes, so a block with any strings
    // is longer.
    QVERIFY(size > 92);
    std::vector<std::uint8_t> buffer(size);
    QVERIFY(platform::GetFileVersionInfo(game, buffer));
    const QByteArray block = Bytes(buffer);

    // The published layout: the root's length, its key from offset 6, and
    // the fixed part at offset 40, 32-bit aligned after the key.
    QCOMPARE(static_cast<std::uint32_t>(static_cast<std::uint8_t>(block[0]) |
                                        static_cast<std::uint8_t>(block[1]) << 8),
             size);
    QCOMPARE(block.mid(2, 4), QByteArray::fromHex("3400"
                                                  "0000"));  // a 52-byte binary value
    // The key has 15 characters and a NUL, 32 bytes in UTF-16. It ends at 6 + 32 = 38, and the
    // next multiple of four is 40, where the fixed part starts.
    QCOMPARE(block.mid(6, 32), QByteArray(reinterpret_cast<const char*>(u"VS_VERSION_INFO"), 32));
    QCOMPARE(block.mid(40, 4), QByteArray::fromHex("bd04effe"));

    // The path "\" asks for the root's own value, the fixed part.
    const auto fixed = platform::VerQueryValue(buffer, "\\");
    QVERIFY(fixed && !fixed->IsText);
    // File and product version: each as two 32-bit words, major.minor and
    // patch.tweak, 16 bits a number.
    const std::array<std::uint16_t, 4> numbers{TARVEL_VERSION_NUMBERS};
    QByteArray version;
    for (const std::size_t high : {0, 2}) {
        for (const std::uint16_t number : {numbers[high + 1], numbers[high]}) {
            version.append(static_cast<char>(number & 0xFF)).append(static_cast<char>(number >> 8));
        }
    }
    // Eight bytes of signature and structure version, eight for each of the two versions and 28
    // for the remaining seven words make up the 52 bytes the header states.
    QCOMPARE(QByteArray::fromStdString(fixed->Data),
             QByteArray::fromHex("bd04effe"
                                 "00000100")  // signature, structure version 1.0
                 + version + version +
                 QByteArray::fromHex("3f000000"
                                     "00000000"  // flags mask, no flags
                                     "04000000"
                                     "01000000"  // 32-bit Windows, an application
                                     "00000000"
                                     "00000000"
                                     "00000000"));

    const auto translation = platform::VerQueryValue(buffer, "\\VarFileInfo\\Translation");
    QVERIFY(translation && !translation->IsText);
    QCOMPARE(QByteArray::fromStdString(translation->Data), QByteArray::fromHex("1904e304"));

    // These texts need only be present and not empty, so their wording can change without touching
    // the test.
    for (const char* name : {"CompanyName", "FileDescription", "InternalName", "LegalCopyright",
                             "OriginalFilename", "ProductName"}) {
        const auto value =
            platform::VerQueryValue(buffer, std::string("\\StringFileInfo\\041904E3\\") + name);
        QVERIFY2(value && value->IsText && !value->Data.empty(), name);
    }
    // Both strings must equal the project's version exactly; this ties the text in the block to
    // the numbers compared above.
    for (const char* name : {"FileVersion", "ProductVersion"}) {
        const auto value =
            platform::VerQueryValue(buffer, std::string("\\StringFileInfo\\041904E3\\") + name);
        QVERIFY2(value && value->IsText, name);
        QCOMPARE(QByteArray::fromStdString(value->Data), kGameVersion);
    }
}

QTEST_GUILESS_MAIN(TestVersionResource)
#include "tst_VersionResource.moc"
