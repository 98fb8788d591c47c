// The compiled dialog templates, icon and version resource of
// OvrinCleanTool.exe, read back from the file and compared field by field.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/robot/ToolProcess.h"

namespace {

// One control as stored, in dialog units. Parsed and expected controls are held in the same form,
// so a whole list compares with one ==.
struct Item {
    // Signed, so that a control numbered -1 reads the same from either template form: 0xFFFF
    // through short and 0xFFFFFFFF through int both give -1.
    int id;
    std::string className;
    std::string text;  // "#128" for an ordinal
    DWORD style;
    DWORD exStyle;
    short x, y, cx, cy;
};

// The tests fill this by position, so the order of the fields here must match their braces.
struct Template {
    DWORD style;
    DWORD exStyle;
    short x, y, cx, cy;
    std::string caption;
    WORD pointSize;
    WORD weight;  // DIALOGEX only; 0 otherwise
    std::string face;
    std::vector<Item> items;
};

// Class names are compared without regard to case, as the dialog manager
// does: windres writes "BUTTON" where another compiler writes an atom.
bool operator==(const Item& a, const Item& b) {
    // Only the class name ignores case; a text that differs in case is a difference.
    return a.id == b.id && lstrcmpiA(a.className.c_str(), b.className.c_str()) == 0 && a.text == b.text && a.style == b.style &&
           a.exStyle == b.exStyle && a.x == b.x && a.y == b.y && a.cx == b.cx && a.cy == b.cy;
}

// GoogleTest prints the items of a failed comparison through this. std::hex stays in force on a
// stream, hence std::dec before the coordinates.
std::ostream& operator<<(std::ostream& out, const Item& item) {
    return out << "{id " << item.id << ", " << item.className << ", \"" << item.text
               << "\", style 0x" << std::hex << item.style << ", ex 0x" << item.exStyle
               << std::dec << ", " << item.x << "," << item.y << "," << item.cx << ","
               << item.cy << "}";
}

// Reads the words of a template in order.
class Reader {
public:
    // Takes no length: the template's own counts and closing zeros say how far to read, so `bytes`
    // must be the first byte of a template.
    explicit Reader(const BYTE* bytes) : start_(bytes), at_(bytes) {}
    WORD Word() { WORD w; memcpy(&w, at_, 2); at_ += 2; return w; }
    DWORD Dword() { DWORD d; memcpy(&d, at_, 4); at_ += 4; return d; }
    BYTE Byte() { return *at_++; }
    short Short() { return static_cast<short>(Word()); }
    // Counts from the template's start, not from the address: offset 26 moves on to 28, and 28
    // stays.
    void AlignDword() { while ((at_ - start_) % 4 != 0) ++at_; }
    std::string Text() {
        std::string text;
        // Each UTF-16 unit is cut to its low byte, which keeps ASCII text whole. The closing zero
        // is consumed too, leaving the reader at the next field.
        for (WORD c = Word(); c != 0; c = Word()) text += static_cast<char>(c);
        return text;
    }
    // A string, or 0xFFFF and an ordinal (given as "#n", or a class name).
    std::string TextOrOrdinal(bool isClass) {
        // A first word of 0 is an absent or empty entry: the loop below does not run, and "" comes
        // back with just that word consumed.
        WORD first = Word();
        if (first == 0xFFFF) {
            WORD ordinal = Word();
            static const char* const kClasses[] = {"Button", "Edit", "Static", "ListBox"};
            // The predefined window classes have ordinals from 0x80: 0x83 gives kClasses[3],
            // "ListBox". Ordinals outside the table fall through to the "#n" form.
            if (isClass && ordinal >= 0x80 && ordinal <= 0x83) return kClasses[ordinal - 0x80];
            return "#" + std::to_string(ordinal);
        }
        std::string text;
        for (WORD c = first; c != 0; c = Word()) text += static_cast<char>(c);
        return text;
    }

private:
    const BYTE* start_;
    const BYTE* at_;
};

Template Parse(const BYTE* bytes) {
    Reader in(bytes);
    Template t = {};
    // A DIALOGEX template has 0xFFFF as its second word. In the older form that word is the upper
    // half of the style.
    const bool extended = reinterpret_cast<const WORD*>(bytes)[1] == 0xFFFF;
    if (extended) {
        // Version and signature, already used above to tell the forms apart.
        in.Word();
        in.Word();
        in.Dword();  // help id
        // The two forms store the style pair in opposite orders, here and again in each item.
        t.exStyle = in.Dword();
        t.style = in.Dword();
    } else {
        t.style = in.Dword();
        t.exStyle = in.Dword();
    }
    WORD count = in.Word();
    // The comma operator runs these reads from left to right, as the fields lie in the template.
    t.x = in.Short(), t.y = in.Short(), t.cx = in.Short(), t.cy = in.Short();
    in.TextOrOrdinal(false);  // menu
    in.TextOrOrdinal(false);  // class
    t.caption = in.Text();
    // The font fields exist only with this style bit. Reading them without it would swallow the
    // start of the first item.
    if (t.style & DS_SETFONT) {
        t.pointSize = in.Word();
        if (extended) {
            t.weight = in.Word();
            // Italic flag and character set, passed over without being compared.
            in.Byte();
            in.Byte();
        }
        t.face = in.Text();
    }
    for (WORD i = 0; i < count; ++i) {
        // Items start on a DWORD boundary, while the strings before them can end on any even
        // offset.
        in.AlignDword();
        Item item = {};
        if (extended) {
            // The item's help id, not compared.
            in.Dword();
            item.exStyle = in.Dword();
            item.style = in.Dword();
        } else {
            item.style = in.Dword();
            item.exStyle = in.Dword();
        }
        item.x = in.Short(), item.y = in.Short(), item.cx = in.Short(), item.cy = in.Short();
        // The id takes four bytes in the extended form and two in the older one; a wrong width
        // would shift every field after it.
        item.id = extended ? static_cast<int>(in.Dword()) : static_cast<short>(in.Word());
        item.className = in.TextOrOrdinal(true);
        item.text = in.TextOrOrdinal(false);
        WORD extra = in.Word();
        // Creation data is skipped so that the next item is read from its proper place.
        for (WORD b = 0; b < extra; ++b) in.Byte();
        t.items.push_back(item);
    }
    return t;
}

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

class ResourceTemplate : public ::testing::Test {
protected:
    void SetUp() override {
        // Mapped as data, the executable runs no code and loads no imports; the handle serves for
        // reading resources.
        module_ = LoadLibraryExA(robot::ToolPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        // A failure here skips the test body, but TearDown still runs, hence its null check.
        ASSERT_NE(nullptr, module_);
    }
    void TearDown() override {
        if (module_ != nullptr) FreeLibrary(module_);
    }
    // The pointer leads into the mapped file: it needs no freeing and is good until TearDown. Null
    // means there is no such resource.
    const BYTE* Resource(LPCSTR type, int id) const {
        HRSRC found = FindResourceA(module_, MAKEINTRESOURCEA(id), type);
        if (found == nullptr) return nullptr;
        return static_cast<const BYTE*>(LockResource(LoadResource(module_, found)));
    }
    void ExpectTemplate(int id, const Template& expected) const {
        SCOPED_TRACE(id);
        // Type 5 is RT_DIALOG.
        const BYTE* bytes = Resource(MAKEINTRESOURCEA(5), id);
        ASSERT_NE(nullptr, bytes);
        Template actual = Parse(bytes);
        EXPECT_EQ(expected.style, actual.style) << std::hex << actual.style;
        EXPECT_EQ(expected.exStyle, actual.exStyle) << std::hex << actual.exStyle;
        EXPECT_EQ(expected.x, actual.x);
        EXPECT_EQ(expected.y, actual.y);
        EXPECT_EQ(expected.cx, actual.cx);
        EXPECT_EQ(expected.cy, actual.cy);
        EXPECT_EQ(expected.caption, actual.caption);
        EXPECT_EQ(expected.pointSize, actual.pointSize);
        EXPECT_EQ(expected.weight, actual.weight);
        EXPECT_EQ(expected.face, actual.face);
        EXPECT_EQ(expected.items, actual.items);
    }

private:
    HMODULE module_ = nullptr;
};

TEST_F(ResourceTemplate, AboutBox100) {
    ExpectTemplate(100, Template{
        WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 0, 0, 0, 216, 36,
        "Info about OvrinCleanupTool", 8, 0, "MS Sans Serif",
        {{-1, "Static", "#128", kChild | SS_ICON, 0, 7, 7, 20, 20},
         {1036, "Static", "Ovrin Cleanup Tool", kChild | SS_NOPREFIX | WS_GROUP, 0, 33, 7, 129, 8},
         {-1, "Static", "Copyright (C) Ovrin", kChild | WS_GROUP, 0, 33, 21, 119, 8},
         {IDOK, "Button", "OK", kChild | BS_DEFPUSHBUTTON | BS_FLAT | WS_GROUP | WS_TABSTOP, 0,
          164, 7, 45, 15}}});
}

TEST_F(ResourceTemplate, MainDialog102) {
    // FW_NORMAL is 400, so this also requires the extended form: a plain template would leave the
    // weight at 0.
    ExpectTemplate(102, Template{
        WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
        WS_EX_APPWINDOW, 0, 0, 166, 149, "Ovrin Cleanup Tool", 8, FW_NORMAL, "MS Sans Serif",
        {{1052, "ListBox", "",
          kChild | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_OWNERDRAWFIXED |
              LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT,
          0, 5, 12, 155, 100},
         {1021, "Button", "Manual find...", kChild | WS_TABSTOP, 0, 5, 116, 48, 13},
         {1022, "Button", "Clean", kChild | WS_TABSTOP | WS_DISABLED, 0, 55, 116, 48, 13},
         {1057, "Button", "Clean All", kChild | BS_AUTOCHECKBOX | WS_TABSTOP, 0, 110, 116, 48, 13},
         {IDCANCEL, "Button", "Exit", kChild | WS_TABSTOP, 0, 110, 131, 48, 13},
         {1023, "Static", "", kChild | WS_GROUP, WS_EX_STATICEDGE, 5, 133, 101, 9},
         {-1, "Static", "Products to remove:", kChild | WS_GROUP, 0, 5, 4, 75, 8}}});
}

// An overlapped window: neither WS_POPUP nor WS_CHILD, and no system menu.
TEST_F(ResourceTemplate, ProgressWindow103) {
    // The progress bar's class has no predefined ordinal, so the template names it in full and
    // TextOrOrdinal returns that string.
    ExpectTemplate(103, Template{
        WS_CAPTION | DS_CENTER | DS_SETFONT | DS_FIXEDSYS | DS_ABSALIGN, 0, 0, 0, 168, 39,
        "Ovrin CleanUp Tool", 8, 0, "MS Shell Dlg",
        {{1048, "msctls_progress32", "", kChild | PBS_SMOOTH, 0, 7, 16, 152, 14},
         {-1, "Static", "Please Wait...", kChild | SS_CENTER | WS_GROUP, 0, 7, 7, 152, 9}}});
}

#pragma pack(push, 2)
// Packed to 2 bytes the entry is 14 bytes long, as in the file. With default alignment it would be
// 16, and the copy below would take two bytes too many.
struct GroupIconEntry {
    BYTE width, height, colours, reserved;
    WORD planes, bitCount;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

TEST_F(ResourceTemplate, Icon128HasOne32By32ImageOf256Colours) {
    const BYTE* group = Resource(MAKEINTRESOURCEA(14), 128);
    ASSERT_NE(nullptr, group);
    WORD count;
    // The group starts with three words, the last being the count; the first entry therefore
    // follows at offset 6.
    memcpy(&count, group + 4, 2);
    ASSERT_EQ(1, count);
    GroupIconEntry entry;
    memcpy(&entry, group + 6, sizeof entry);
    EXPECT_EQ(32, entry.width);
    EXPECT_EQ(32, entry.height);
    EXPECT_EQ(8, entry.bitCount);
    // Type 14 above is the icon group, type 3 a single image. The entry's id leads from one to the
    // other.
    const BYTE* image = Resource(MAKEINTRESOURCEA(3), entry.id);
    ASSERT_NE(nullptr, image);
    BITMAPINFOHEADER header;
    memcpy(&header, image, sizeof header);
    // 8 bits a pixel make 256 colours. The header's height is not compared: in an icon it covers
    // the mask as well, 64 for 32 rows.
    EXPECT_EQ(8, header.biBitCount);
    EXPECT_EQ(32, header.biWidth);
}

TEST_F(ResourceTemplate, VersionResource) {
    const std::string tool = robot::ToolPath();
    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeA(tool.c_str(), &handle);
    ASSERT_NE(0u, size);
    // VerQueryValueA hands out pointers into this block, so it must outlive `fixed`, `translation`
    // and the strings.
    std::vector<BYTE> block(size);
    ASSERT_TRUE(GetFileVersionInfoA(tool.c_str(), 0, size, block.data()));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
    // Each half holds two numbers of 16 bits: 0x00010001 and 0x00010000 together read 1.1.1.0.
    EXPECT_EQ(0x00010001u, fixed->dwFileVersionMS);
    EXPECT_EQ(0x00010000u, fixed->dwFileVersionLS);
    EXPECT_EQ(0x00010001u, fixed->dwProductVersionMS);
    EXPECT_EQ(0x00010000u, fixed->dwProductVersionLS);
    WORD* translation = nullptr;
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\VarFileInfo\\Translation",
                               reinterpret_cast<void**>(&translation), &length));
    // Four bytes are exactly one pair of language and code page.
    ASSERT_EQ(4u, length);
    EXPECT_EQ(0x0407, translation[0]);
    // 1200 is 0x04B0, so the pair 0407 and 04b0 gives the string table's name in the path below.
    EXPECT_EQ(1200, translation[1]);
    const struct { const char* name; const char* value; } kStrings[] = {
        {"FileVersion", "1, 1, 1, 0"},           {"ProductVersion", "1, 1, 1, 0"},
        {"FileDescription", "Ovrin Cleanup Tool"}, {"InternalName", "OvrinCleanTool"},
        {"OriginalFilename", "OvrinCleanTool.EXE"},
    };
    for (const auto& entry : kStrings) {
        char* value = nullptr;
        std::string path = std::string("\\StringFileInfo\\040704b0\\") + entry.name;
        // A missing string ends the test here, while a wrong value is reported and the loop goes
        // on.
        ASSERT_TRUE(VerQueryValueA(block.data(), path.c_str(), reinterpret_cast<void**>(&value),
                                   &length)) << entry.name;
        EXPECT_STREQ(entry.value, value) << entry.name;
    }
}

}  // namespace
