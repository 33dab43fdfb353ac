// The resources a host and the dialogs read from the built plug-in modules, parsed from the module files: the PiPL
// (by the property-list rules hosts apply, with the code entry property of each architecture), the dialog templates
// "MAIN" and "SAVE", and the version block. The native program checks both Windows modules; each Windows test
// program checks the module of its own architecture.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/param_table.h"
#include "tests/ui/pe_resources.h"

namespace velquor {
namespace {

using testing::PeResource;
using Bytes = std::vector<uint8_t>;

// One built module to check, the machine name ReadPeResources must report for it, and the key of
// its entry property.
struct Module {
    std::string path;
    std::string machine;
    std::string entryKey;  // the PiPL property naming the entry point for this architecture
};

// Configure-time macros decide the list. When it is empty, each test skips instead of failing.
std::vector<Module> BuiltModules() {
    std::vector<Module> modules;
#ifdef VELQUOR_WIN32_MODULE
    modules.push_back({VELQUOR_WIN32_MODULE, "i386", "wx86"});
#endif
#ifdef VELQUOR_WIN64_MODULE
#ifdef _WIN32
    // The Windows test program is given the module of its own tree under this name.
    if (sizeof(void*) == 4)
        modules.push_back({VELQUOR_WIN64_MODULE, "i386", "wx86"});
    else
        modules.push_back({VELQUOR_WIN64_MODULE, "x86_64", "8664"});
#else
    // Off Windows, the 64-bit macro always names the x86_64 module. On Windows it names this
    // program's own module, so pointer size picks the architecture.
    modules.push_back({VELQUOR_WIN64_MODULE, "x86_64", "8664"});
#endif
#endif
    return modules;
}

// Uses EXPECT, not ASSERT, so a read failure or a wrong machine is recorded and a possibly empty
// list still returns. The callers' ASSERT on the resource they look up then stops the test.
std::vector<PeResource> ReadModule(const Module& module) {
    std::vector<PeResource> resources;
    std::string machine;
    EXPECT_TRUE(testing::ReadPeResources(module.path, resources, machine)) << module.path;
    EXPECT_EQ(machine, module.machine) << module.path;
    return resources;
}

// For resources whose type is a string (PIPL, AETE), matched with a numeric id. The first match
// wins.
const PeResource* FindNamedType(const std::vector<PeResource>& all, const std::string& typeName, uint32_t id) {
    for (const PeResource& r : all)
        if (r.typeName == typeName && r.id == id) return &r;
    return nullptr;
}
// The reverse case: a numeric type with no type name and a string resource name, as the dialogs
// MAIN and SAVE are stored.
const PeResource* FindNamed(const std::vector<PeResource>& all, uint32_t type, const std::string& name) {
    for (const PeResource& r : all)
        if (r.type == type && r.typeName.empty() && r.name == name) return &r;
    return nullptr;
}

// Returns 0 when the two bytes do not fit, so reads past the end give zeros and never go out of
// range. In Le32 each half checks on its own: with only 3 bytes left, only the low half is read.
uint32_t Le16(const Bytes& d, size_t at) { return at + 2 <= d.size() ? uint32_t(d[at] | d[at + 1] << 8) : 0; }
uint32_t Le32(const Bytes& d, size_t at) { return Le16(d, at) | Le16(d, at + 2) << 16; }

// A four-character code as the number hosts compare it with ('8BIM' = 0x3842494D).
uint32_t Code(const char* c) {
    // The first character goes to the top byte, so "ABCD" gives 0x41424344.
    return uint32_t(uint8_t(c[0])) << 24 | uint32_t(uint8_t(c[1])) << 16 | uint32_t(uint8_t(c[2])) << 8 | uint8_t(c[3]);
}
// The inverse of Code. The char casts keep the low 8 bits of each shifted value.
std::string CodeText(uint32_t code) {
    return {char(code >> 24), char(code >> 16 & 0xFF), char(code >> 8 & 0xFF), char(code & 0xFF)};
}
Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }
// Appends zero bytes up to the next multiple of 4: 9 bytes become 12, and 8 stay 8.
Bytes Padded(Bytes b) {
    while (b.size() % 4) b.push_back(0);
    return b;
}
// A length byte followed by the text, then padded. A 7-character string needs 1 + 7 = 8 bytes and
// no padding; a 5-character one needs 6, padded to 8.
Bytes Counted(const std::string& s) {
    Bytes b{uint8_t(s.size())};
    b.insert(b.end(), s.begin(), s.end());
    return Padded(b);
}
// The text, a zero terminator, then padding: "ENTRYPOINT" is 10 + 1 = 11 bytes, padded to 12.
Bytes Zero(const std::string& s) {
    Bytes b = Text(s);
    b.push_back(0);
    return Padded(b);
}
// The byte order the module file stores numbers in, matching what Le32 reads back.
Bytes LittleEndian(uint32_t v) { return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}; }

// The 'hstm' property as hosts read it: version, class, event (32-bit each), the 16-bit id of the terminology resource,
// the zero-terminated scope string, padding to 4 bytes.
Bytes Terminology() {
    Bytes b = LittleEndian(0);
    for (const char* code : {"Vlqr", "VqEm"}) {
        const Bytes c = LittleEndian(Code(code));
        b.insert(b.end(), c.begin(), c.end());
    }
    // The id is 16 bits, unlike the 32-bit fields before it, so the string after it starts off a
    // 4-byte boundary until Padded ends the data. The AETE test looks up the same id.
    b.push_back(16000 & 0xFF);
    b.push_back(16000 >> 8);
    const Bytes scope = Text("2b96d3ae-594a-42df-ae50-6b86d7169400");
    b.insert(b.end(), scope.begin(), scope.end());
    b.push_back(0);
    return Padded(b);
}

// The key as text from CodeText. data holds exactly as many bytes as the length field gives.
struct Property {
    std::string key;
    Bytes data;  // with the padding
};

// The property list: a 16-bit version 1, a 32-bit list version 0, a 32-bit count, then each property with its
// vendor code, key, id, length (padding counted) and data. Fails the test on anything malformed.
std::vector<Property> ParsePipl(const Bytes& d) {
    std::vector<Property> properties;
    EXPECT_EQ(Le16(d, 0), 1u) << "resource version";
    EXPECT_EQ(Le32(d, 2), 0u) << "list version";
    const uint32_t count = Le32(d, 6);
    // The header is 2 + 4 + 4 bytes, so the first property starts at offset 10.
    size_t at = 10;
    for (uint32_t i = 0; i < count; ++i) {
        // Each property header is 16 bytes: vendor, key, id and length. A count larger than the
        // data stops the loop with one failure instead of reading zeros.
        if (at + 16 > d.size()) {
            ADD_FAILURE() << "property " << i << " runs past the resource";
            break;
        }
        const uint32_t vendor = Le32(d, at), key = Le32(d, at + 4), id = Le32(d, at + 8), length = Le32(d, at + 12);
        EXPECT_EQ(CodeText(vendor), "8BIM") << "property " << i;
        EXPECT_EQ(id, 0u) << CodeText(key);
        EXPECT_EQ(length % 4, 0u) << CodeText(key) << ": the length counts the padding";
        // Checked before the copy, because building Bytes from iterators past the end would read
        // outside the resource.
        if (at + 16 + length > d.size()) {
            ADD_FAILURE() << CodeText(key) << " runs past the resource";
            break;
        }
        properties.push_back({CodeText(key), Bytes(d.begin() + at + 16, d.begin() + at + 16 + length)});
        at += 16 + length;
    }
    // Up to 3 bytes of padding may follow. More means the count left properties out. at never
    // passes d.size(), because it only advances after both bounds checks.
    EXPECT_LE(d.size() - at, 3u) << "bytes after the last property";
    return properties;
}

TEST(ModuleResources, PiplListsEnablesAndNamesTheEntryPointForEachArchitecture) {
    const std::vector<Module> modules = BuiltModules();
    if (modules.empty()) GTEST_SKIP() << "no Windows module configured";
    for (const Module& module : modules) {
        SCOPED_TRACE(module.path);
        const std::vector<PeResource> resources = ReadModule(module);
        const PeResource* pipl = FindNamedType(resources, "PIPL", 16000);
        ASSERT_NE(pipl, nullptr) << "PIPL 16000";

        // Compared index by index, so order matters as well as content. The entry key comes from
        // BuiltModules. For ms32, the bytes E0 93 04 00 read little-endian give 0x000493E0 =
        // 300,000, once for height and once for width.
        const std::vector<Property> expected = {
            {"kind", LittleEndian(Code("8BFM"))},
            {"name", Counted("Velquor")},
            {"catg", Counted("Corvendale")},
            {"vers", LittleEndian(0x00040000)},
            {module.entryKey, Zero("ENTRYPOINT")},
            {"mode", {0x10, 0x10, 0x00, 0x00}},  // flag bits from the top of each byte: RGB and RGB48
            {"enbl", Zero("in (PSHOP_ImageMode,RGBMode,RGB48Mode)")},
            {"fici", {1, 1, 0x07, 0, 1, 1, 0x0F, 0, 1, 1, 0x0F, 0, 1, 1, 0x07, 0, 1, 1, 0x0F, 0, 1, 1, 0x07, 0,
                      1, 1, 0x0F, 0}},
            // Height and width up to 300,000: the filter is offered for documents above 30,000 pixels a side.
            {"ms32", {0xE0, 0x93, 0x04, 0x00, 0xE0, 0x93, 0x04, 0x00}},
            // Scriptable: version 0, class 'Vlqr', event 'VqEm', terminology AETE 16000, the scope string.
            {"hstm", Terminology()},
            // Monitor scaling aware: the dialog draws at its window's DPI.
            {"pmsa", LittleEndian(1)},
        };
        const std::vector<Property> properties = ParsePipl(pipl->data);
        // ASSERT, so the indexed loop below never reads past the parsed list.
        ASSERT_EQ(properties.size(), expected.size());
        // Bytes 10 to 13 of the resource are the first property's vendor field. The check after
        // this loop compares them as raw bytes, so a writer and a parser that both swapped the
        // order would still be caught.
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(properties[i].key, expected[i].key) << "property " << i;
            EXPECT_EQ(properties[i].data, expected[i].data) << expected[i].key;
        }
        // The raw codes are stored little-endian: '8BIM' reads "MIB8" in the file.
        EXPECT_EQ(Bytes(pipl->data.begin() + 10, pipl->data.begin() + 14), Text("MIB8"));
    }
}

// The terminology resource, read strictly in the Windows layout: little-endian numbers, Pascal strings with no
// alignment after them, every count as the filter writes it, nothing left over.
class AeteReader {
public:
    // Keeps a reference, so the bytes must outlive the reader. Here they belong to resources,
    // which lives for the whole loop body.
    explicit AeteReader(const Bytes& d) : d_(d) {}
    // Reading past the end sets fault_ and yields 0, and every later read does the same. The test
    // reports the short resource once through fault() instead of crashing.
    uint32_t u8() { return at_ < d_.size() ? d_[at_++] : (fault_ = true, 0); }
    uint32_t u16() {
        // The low part is read into its own statement because the order of two u8() calls in one
        // expression is unspecified.
        const uint32_t low = u8();
        return low | u8() << 8;
    }
    uint32_t u32() {
        // Same as u16: the low half is read first so its bytes come first.
        const uint32_t low = u16();
        return low | u16() << 16;
    }
    std::string code() { return CodeText(u32()); }
    std::string pascal() {
        std::string s;
        // A length byte, then that many characters, with no alignment after. A fault ends the
        // loop, so a truncated string returns the part that was read.
        for (uint32_t n = u8(); n > 0 && !fault_; --n) s += char(u8());
        return s;
    }
    bool fault() const { return fault_; }
    // Bytes not yet consumed. After a fault, at_ stays at the end, so this is 0.
    size_t left() const { return d_.size() - at_; }

private:
    const Bytes& d_;
    size_t at_ = 0;
    bool fault_ = false;
};

// Stored parameters are the table entries with bits above 0. keys must follow their table order,
// and the size check catches a table that grew or shrank.
TEST(ModuleResources, TerminologyNamesOneEventWithEveryStoredParameter) {
    const std::vector<Module> modules = BuiltModules();
    if (modules.empty()) GTEST_SKIP() << "no Windows module configured";
    // Our keys, in the parameter table's order of the stored parameters.
    const std::vector<std::string> keys = {"vRad", "vShd", "vPrv", "vInc", "vSmo", "vLgt", "vTex", "vPat",
                                           "vTxI", "vRfr", "vBgB", "vLDB", "vNoi", "vHue", "vSat", "vBri",
                                           "vTxS", "vTxR", "vCav", "vCut", "vCuC", "vFCt"};
    std::vector<const ParamInfo*> stored;
    for (const ParamInfo& info : kParamTable)
        if (info.bits > 0) stored.push_back(&info);
    ASSERT_EQ(stored.size(), keys.size());
    for (const Module& module : modules) {
        SCOPED_TRACE(module.path);
        const std::vector<PeResource> resources = ReadModule(module);
        const PeResource* aete = FindNamedType(resources, "AETE", 16000);
        ASSERT_NE(aete, nullptr) << "AETE 16000";
        AeteReader r(aete->data);
        // Reads follow the dictionary layout in order, and each one consumes its full width even
        // when the value is wrong, so later checks stay aligned. Only the counts that shape what
        // follows (suites, events, parameters) are ASSERTed.
        EXPECT_EQ(r.u16(), 1u) << "the word hosts skip";
        EXPECT_EQ(r.u8(), 1u) << "major version";
        EXPECT_EQ(r.u8(), 0u) << "minor version";
        EXPECT_EQ(r.u16(), 0u) << "language";
        EXPECT_EQ(r.u16(), 0u) << "script";
        ASSERT_EQ(r.u16(), 1u) << "suites";
        EXPECT_EQ(r.pascal(), "Corvendale");
        // Read only to move past it; its text is not checked.
        r.pascal();  // description
        EXPECT_EQ(r.code(), "Vlqr") << "suite";
        EXPECT_EQ(r.u16(), 1u) << "suite level";
        EXPECT_EQ(r.u16(), 1u) << "suite version";
        ASSERT_EQ(r.u16(), 1u) << "events";
        EXPECT_EQ(r.pascal(), "Velquor");
        r.pascal();  // description
        EXPECT_EQ(r.code(), "Vlqr") << "class, as the PiPL's";
        EXPECT_EQ(r.code(), "VqEm") << "event, as the PiPL's";
        EXPECT_EQ(r.code(), "null") << "no reply";
        EXPECT_EQ(r.pascal(), "") << "reply description";
        EXPECT_EQ(r.u16(), 0u) << "reply flags";
        EXPECT_EQ(r.code(), "#ImR") << "the image as the direct parameter";
        EXPECT_EQ(r.pascal(), "") << "direct parameter description";
        EXPECT_EQ(r.u16(), 0xB000u) << "direct parameter flags";
        ASSERT_EQ(r.u16(), keys.size()) << "parameters";
        // Stops on a fault, so a short resource gives one failure instead of one for every
        // remaining parameter.
        for (size_t i = 0; i < keys.size() && !r.fault(); ++i) {
            EXPECT_EQ(r.pascal(), stored[i]->label) << "parameter " << i;
            EXPECT_EQ(r.code(), keys[i]) << stored[i]->label;
            EXPECT_EQ(r.code(), "long") << stored[i]->label;
            EXPECT_EQ(r.pascal(), stored[i]->identifier) << stored[i]->label;
            EXPECT_EQ(r.u16(), 0x8000u) << stored[i]->label << ": optional";
        }
        // After the single event, the suite must declare no classes, comparison operators or
        // enumerations.
        EXPECT_EQ(r.u16(), 0u) << "classes";
        EXPECT_EQ(r.u16(), 0u) << "comparison operators";
        EXPECT_EQ(r.u16(), 0u) << "enumerations";
        EXPECT_FALSE(r.fault()) << "the resource ends early";
        // Up to 3 bytes of padding may remain after the dictionary.
        EXPECT_LE(r.left(), 3u) << "bytes after the dictionary";
    }
}

// Window and dialog style bits, as the templates store them.
constexpr uint32_t kPopup = 0x80000000, kChild = 0x40000000, kVisible = 0x10000000, kCaption = 0x00C00000,
                   kBorder = 0x00800000, kVScroll = 0x00200000, kTabStop = 0x00010000;
// Flags of the dialog's own style word; the constants above are window styles shared with the
// items.
constexpr uint32_t kSetFont = 0x40, kModalFrame = 0x80, kNoIdleMessage = 0x100, kCentre = 0x800;
// Combo box kinds, held in the low bits of the item style and compared as part of the full style
// value.
constexpr uint32_t kDropDown = 2, kDropDownList = 3;

// Position and size in dialog units, read as signed 16-bit values. The class name is upper-cased.
struct DialogItem {
    uint32_t style;
    int x, y, cx, cy;
    uint32_t id;
    std::string windowClass;
};
struct DialogTemplate {
    uint32_t style = 0;
    int cx = 0, cy = 0;
    std::string title;
    uint32_t pointSize = 0;
    std::string font;
    std::vector<DialogItem> items;
};

// A classic dialog template (DLGTEMPLATE and its items, each item on a 4-byte boundary).
DialogTemplate ParseDialog(const Bytes& d) {
    DialogTemplate t;
    size_t at = 0;
    // Reads at the cursor, then advances by 2 even past the end, where Le16 gives 0.
    auto word = [&] { return at += 2, Le16(d, at - 2); };
    auto text = [&] {
        std::string s;
        // UTF-16 code units up to a zero. Anything outside ASCII becomes '?'. Past the end Le16
        // yields 0, which also ends the string.
        for (uint32_t c; (c = word()) != 0 && at <= d.size();) s += c < 0x80 ? char(c) : '?';
        return s;
    };
    // A name or, after 0xFFFF, an ordinal; the predefined control classes by their ordinals.
    auto nameOrOrdinal = [&] {
        // A leading 0xFFFF means an ordinal follows. 0x82 reads as STATIC, and an unlisted one
        // such as 0x86 reads as "#134". A single zero word gives "", meaning no name.
        if (Le16(d, at) != 0xFFFF) return text();
        at += 2;
        const uint32_t ordinal = word();
        switch (ordinal) {
            case 0x80: return std::string("BUTTON");
            case 0x81: return std::string("EDIT");
            case 0x82: return std::string("STATIC");
            case 0x85: return std::string("COMBOBOX");
            default: return "#" + std::to_string(ordinal);
        }
    };
    // A class given by name can be in any case, so it is upper-cased to compare with the ordinal
    // names.
    auto toUpper = [](std::string s) {
        for (char& c : s) c = char(c >= 'a' && c <= 'z' ? c - 32 : c);
        return s;
    };
    // The fixed header is 18 bytes: style at 0, extended style at 4, item count at 8, x and y at
    // 10 and 12, cx and cy at 14 and 16.
    t.style = Le32(d, 0);
    const uint32_t count = Le16(d, 8);
    t.cx = int16_t(Le16(d, 14));
    t.cy = int16_t(Le16(d, 16));
    at = 18;
    // Both must be absent, which is a single zero word each.
    EXPECT_EQ(nameOrOrdinal(), "") << "menu";
    EXPECT_EQ(nameOrOrdinal(), "") << "class";
    t.title = text();
    // Point size and face name are present only when the template sets DS_SETFONT.
    if (t.style & kSetFont) {
        t.pointSize = word();
        t.font = text();
    }
    // Stops early when the data runs out before the declared number of items.
    for (uint32_t i = 0; i < count && at < d.size(); ++i) {
        // Rounds up to a multiple of 4: 45 becomes 48, and 48 stays 48.
        at = (at + 3) & ~size_t(3);
        DialogItem item;
        // The item header is 18 bytes: style, extended style, x, y, cx, cy and a 16-bit id.
        item.style = Le32(d, at);
        item.x = int16_t(Le16(d, at + 8));
        item.y = int16_t(Le16(d, at + 10));
        item.cx = int16_t(Le16(d, at + 12));
        item.cy = int16_t(Le16(d, at + 14));
        item.id = Le16(d, at + 16);
        at += 18;
        item.windowClass = toUpper(nameOrOrdinal());
        nameOrOrdinal();  // caption
        // The creation data is skipped by the byte count in this word.
        const uint32_t creationData = word();
        at += creationData;
        t.items.push_back(item);
    }
    return t;
}

TEST(ModuleResources, DialogTemplatesHoldTheirControls) {
    const std::vector<Module> modules = BuiltModules();
    if (modules.empty()) GTEST_SKIP() << "no Windows module configured";
    // Numeric resource type of dialog templates (RT_DIALOG).
    constexpr uint32_t kDialogType = 5;
    for (const Module& module : modules) {
        SCOPED_TRACE(module.path);
        const std::vector<PeResource> resources = ReadModule(module);

        const PeResource* mainResource = FindNamed(resources, kDialogType, "MAIN");
        ASSERT_NE(mainResource, nullptr) << "dialog MAIN";
        const DialogTemplate main = ParseDialog(mainResource->data);
        EXPECT_EQ(main.style, kPopup | kCaption | kModalFrame | kCentre | kSetFont);
        EXPECT_EQ(main.cx, 800);
        EXPECT_EQ(main.cy, 500);
        EXPECT_EQ(main.pointSize, 8u);
        EXPECT_EQ(main.font, "MS Sans Serif");
        ASSERT_EQ(main.items.size(), 3u);
        const DialogItem& name = main.items[0];
        EXPECT_EQ(name.id, 1036u);
        EXPECT_EQ(name.windowClass, "EDIT");
        EXPECT_EQ(name.style, kChild | kVisible | kBorder | kTabStop);
        const DialogItem& focus = main.items[1];
        EXPECT_EQ(focus.id, 1034u);
        EXPECT_EQ(focus.windowClass, "BUTTON");
        // Low style bits of 0 select a plain push button.
        EXPECT_EQ(focus.style & kVisible, 0u) << "hidden";
        EXPECT_EQ(focus.style & 0xF, 0u) << "a push button";
        EXPECT_EQ(focus.cx, 6);
        EXPECT_EQ(focus.cy, 6);
        const DialogItem& presets = main.items[2];
        EXPECT_EQ(presets.id, 1033u);
        EXPECT_EQ(presets.windowClass, "COMBOBOX");
        EXPECT_EQ(presets.style, kChild | kVisible | kVScroll | kTabStop | kDropDownList);

        const PeResource* saveResource = FindNamed(resources, kDialogType, "SAVE");
        ASSERT_NE(saveResource, nullptr) << "dialog SAVE";
        const DialogTemplate save = ParseDialog(saveResource->data);
        // Without the caption bit, the template is expected to store an empty title.
        EXPECT_EQ(save.style, kPopup | kModalFrame | kCentre | kNoIdleMessage | kSetFont);
        EXPECT_EQ(save.style & kCaption, 0u);
        EXPECT_EQ(save.title, "");
        EXPECT_EQ(save.cx, 144);
        EXPECT_EQ(save.cy, 49);
        EXPECT_EQ(save.pointSize, 8u);
        EXPECT_EQ(save.font, "MS Sans Serif");
        ASSERT_EQ(save.items.size(), 1u);
        const DialogItem& prompt = save.items[0];
        EXPECT_EQ(prompt.id, 2000u);
        EXPECT_EQ(prompt.windowClass, "COMBOBOX");
        EXPECT_EQ(prompt.style, kChild | kVisible | kVScroll | kTabStop | kDropDown);
        EXPECT_EQ(prompt.x, 34);
        EXPECT_EQ(prompt.y, 16);
        EXPECT_EQ(prompt.cx, 106);
        // A combo box's template height includes its drop-down list, which is why it is so much
        // taller than the row it sits on.
        EXPECT_EQ(prompt.cy, 168);
    }
}

// The version block: a tree of blocks (length, value length, type, key, value, children, each on 4 bytes). Collects
// the fixed file information and every string value.
struct VersionBlock {
    Bytes fixed;
    std::map<std::string, std::string> strings;
};

// Walks sibling blocks in the range from at to end and recurses into each block's children. A
// malformed block ends only the current level.
void ParseVersionBlock(const Bytes& d, size_t at, size_t end, VersionBlock& out) {
    while (at + 6 <= end) {
        // length covers the whole block including its children. type 1 marks a text value and 0 a
        // binary one.
        const size_t length = Le16(d, at), valueLength = Le16(d, at + 2), type = Le16(d, at + 4);
        // Rejecting a length below 6 keeps the header inside the block and makes every round
        // advance, so the loop ends.
        if (length < 6 || at + length > end) {
            ADD_FAILURE() << "malformed version block at " << at;
            return;
        }
        size_t p = at + 6;
        std::string key;
        // The key is read as UTF-16 up to its terminator, keeping the low byte of each unit.
        for (uint32_t c; p + 2 <= at + length && (c = Le16(d, p)) != 0; p += 2) key += char(c);
        // Skips the terminator and aligns. With a block at 0 and the key "VS_VERSION_INFO" (15
        // units), the terminator sits at 6 + 30 = 36, 36 + 2 = 38, and the value starts at 40.
        p = (p + 2 + 3) & ~size_t(3);
        // Text values count UTF-16 units and binary ones count bytes, so a text valueLength of 5
        // means 10 bytes.
        const size_t valueBytes = type == 1 ? valueLength * 2 : valueLength;
        // The root block's value is the fixed file information.
        if (key == "VS_VERSION_INFO") {
            out.fixed.assign(d.begin() + p, d.begin() + p + valueBytes);
        } else if (type == 1 && valueLength > 0) {
            std::string value;
            // Stops at the terminator, so a terminator included in the count does not end up in
            // the value.
            for (size_t q = p; q + 2 <= p + valueBytes; q += 2) {
                if (Le16(d, q) == 0) break;
                value += char(Le16(d, q));
            }
            out.strings[key] = value;
        }
        // Children start at the next 4-byte boundary after the value. If that reaches the block's
        // end, there are none.
        const size_t children = (p + valueBytes + 3) & ~size_t(3);
        if (children < at + length) ParseVersionBlock(d, children, at + length, out);
        // The next sibling starts at the next 4-byte boundary after this block.
        at = (at + length + 3) & ~size_t(3);
    }
}

TEST(ModuleResources, VersionBlockNamesTheProduct) {
    const std::vector<Module> modules = BuiltModules();
    if (modules.empty()) GTEST_SKIP() << "no Windows module configured";
    // Numeric resource type of version blocks (RT_VERSION).
    constexpr uint32_t kVersionType = 16;
    for (const Module& module : modules) {
        SCOPED_TRACE(module.path);
        const std::vector<PeResource> resources = ReadModule(module);
        const PeResource* version = nullptr;
        for (const PeResource& r : resources)
            if (r.type == kVersionType && r.id == 1) version = &r;
        ASSERT_NE(version, nullptr);
        VersionBlock block;
        ParseVersionBlock(version->data, 0, version->data.size(), block);
        // The fixed information is 52 bytes, 13 32-bit fields, with the signature first.
        ASSERT_EQ(block.fixed.size(), 52u);
        EXPECT_EQ(Le32(block.fixed, 0), 0xFEEF04BDu);
        // The high word is the major number and the low word the minor: 0x00010003 reads as 1.3.
        EXPECT_EQ(Le32(block.fixed, 8), 0x00010003u) << "file version 1.3";
        EXPECT_EQ(Le32(block.fixed, 12), 0u) << "file version .0.0";
        EXPECT_EQ(Le32(block.fixed, 16), 0x00010003u) << "product version 1.3";
        EXPECT_EQ(Le32(block.fixed, 20), 0u) << "product version .0.0";
        // Offset 32 is the target system field and 36 the file type.
        EXPECT_EQ(Le32(block.fixed, 32), 0x4u) << "32-bit Windows";
        EXPECT_EQ(Le32(block.fixed, 36), 0x2u) << "a dynamic library";
        const std::map<std::string, std::string> expected = {
            {"CompanyName", "Corvendale Plugins"},
            {"FileDescription", "Adobe Photoshop Plug-in Filter"},
            {"FileVersion", "1.30"},
            {"ProductName", "Velquor plug-in"},
            {"ProductVersion", "1.30"},
        };
        // The whole map is compared, so an extra or missing string fails the test as well.
        EXPECT_EQ(block.strings, expected);
    }
}

}  // namespace
}  // namespace velquor
