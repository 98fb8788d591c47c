// A product whose folder, file, key and value names hold double-byte
// characters, removed through the interpreter and the machine's actions
// under code page 932 (the suite wine-ja; the other suites skip it, since
// in code page 1252 these bytes are other names). Trail bytes 0x5C ('\')
// and lower-case letters are among them, and beside each thing removed
// lies a sibling that a byte-wise split or upper-casing would take for it,
// or whose name begins with the same bytes: all of them stay, and nothing
// else on the machine changes.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/wine/ScriptInFolder.h"
#include "script/CleanupScript.h"
#include "tests/wine/FileActionsFixture.h"
#include "tests/wine/MachineSnapshot.h"
#include "tests/wine/RegistryTestKey.h"
#include "tests/wine/WineTestSupport.h"

namespace ovrin {
namespace {

// Shift-JIS bytes. The trail byte of each is noted.
const std::string kHyouji = "\x95\x5C\x8E\xA6";       // 表示, '\' then 0xA6
const std::string kSoft = "\x83\x5C\x83\x74\x83\x67";  // ソフト, '\', 't', 'g'
const std::string kWare = "\x83\x45\x83\x46\x83\x41";  // ウェア
const std::string kNou = "\x94\x5C";                   // 能, '\'
const std::string kDi = "\x83\x61";                    // ヂ, 'a'
const std::string kA = "\x83\x41";                     // ア: ヂ with its trail byte upper-cased
const std::string kTo = "\x83\x67";                    // ト, 'g'
const std::string kE = "\x83\x47";                     // エ: ト upper-cased so
const std::string kData = "\x83\x66\x81\x5B\x83\x5E";  // データ, 'f', '[', '^'
const std::string kShare = "\x8B\xA4\x97\x4C";         // 共有
const std::string kValue = "\x92\x6C";                 // 値, 'l'

const std::string kProduct = kHyouji + kSoft;          // the product's folder and key
const std::string kLongerSibling = kProduct + kWare;   // begins with the same bytes
const std::string kSmall = kDi + kTo;                  // another folder and key
const std::string kUpperSibling = kA + kE;             // kSmall upper-cased byte by byte

class DoubleByteCodePageRemoval : public ::testing::Test {
protected:
    void SetUp() override {
        if (GetACP() != 932) GTEST_SKIP() << "code page " << GetACP();
        install_ = folder_ / "inst";
        MakeFiles();
        MakeRegistry();
    }

    void Folder(const std::string& relative) const {
        ASSERT_TRUE(CreateDirectoryA((install_ + relative).c_str(), nullptr))
            << "error " << GetLastError() << ": does the host have the ja_JP.UTF-8 locale (make deps)?";
    }

    void MakeFiles() {
        CreateDirectoryA(install_.c_str(), nullptr);
        for (const std::string& folder : {"\\" + kProduct, "\\" + kProduct + "\\" + kSoft, "\\" + kLongerSibling,
                                          "\\" + kSmall, "\\" + kUpperSibling, "\\" + kData}) {
            Folder(folder);
        }
        test::WriteBytes(install_ + "\\" + kProduct + "\\" + kNou + ".txt", "product");
        test::WriteBytes(install_ + "\\" + kProduct + "\\" + kDi + "a.dat", "product");
        test::WriteBytes(install_ + "\\" + kProduct + "\\" + kSoft + "\\" + kHyouji + ".ini", "product");
        test::WriteBytes(install_ + "\\" + kLongerSibling + "\\" + kNou + ".txt", "sibling");
        test::WriteBytes(install_ + "\\" + kSmall + "\\" + kTo + ".exe", "product");
        test::WriteBytes(install_ + "\\" + kUpperSibling + "\\" + kE + ".exe", "sibling");
        test::WriteBytes(install_ + "\\" + kData + "\\" + kDi + ".txt", "product");
        test::WriteBytes(install_ + "\\" + kData + "\\" + kA + ".txt", "sibling");
        test::WriteBytes(install_ + "\\" + kData + "\\" + kDi + ".txt.bak", "sibling");
    }

    void MakeRegistry() {
        const std::string x("x", 2);
        base_.SetValue(kProduct, kDi, REG_SZ, x);
        base_.SetValue(kProduct + "\\" + kNou, "Path", REG_SZ, x);
        base_.SetValue(kLongerSibling, kDi, REG_SZ, x);
        base_.SetValue(kSmall, "", REG_SZ, x);
        base_.SetValue(kUpperSibling, "", REG_SZ, x);
        base_.SetValue(kShare, kDi + kValue, REG_SZ, x);
        base_.SetValue(kShare, kA + kValue, REG_SZ, x);
        base_.SetValue(kShare, kHyouji, REG_SZ, x);
        base_.SetValue(kShare, kHyouji + kValue, REG_SZ, x);
    }

    test::Snapshot Take() const {
        test::Snapshot out;
        test::SnapshotFiles(folder_.Path(), out);
        test::SnapshotRegistry(HKEY_CURRENT_USER, base_.Path(), "base", out);
        return out;
    }

    std::unique_ptr<CleanupScript> LoadScript() const {
        const std::string key = base_.Path();
        const std::string text = "-Base\r\nX\r\n-Product\r\n"
                                 "FILEKILLFOLDER \"@A\\" + kProduct + "\"\r\n"
                                 "FILEKILLFOLDER \"@A\\" + kSmall + "\"\r\n"
                                 "FILEKILLFILE \"@A\\" + kData + "\" " + kDi + ".txt\r\n"
                                 "REGKILLKEY HKEY_CURRENT_USER \"" + key + "\\" + kProduct + "\"\r\n"
                                 "REGKILLKEY HKEY_CURRENT_USER \"" + key + "\\" + kSmall + "\"\r\n"
                                 "REGKILLVALUE HKEY_CURRENT_USER \"" + key + "\\" + kShare + "\" \"" + kDi + kValue + "\"\r\n"
                                 "REGKILLVALUE HKEY_CURRENT_USER \"" + key + "\\" + kShare + "\" \"" + kHyouji + "\"\r\n";
        return test::LoadScriptIn(folder_.Path(), text, install_);
    }

    // The snapshot before the run without the product's entries: each is
    // named up to its end (a key's line is its path; '|' ends a file's path,
    // '\' begins what a folder or key holds, '=' a key's values), so no
    // sibling's line matches.
    test::Snapshot Expected(const test::Snapshot& before) const {
        std::vector<std::string> exact, prefixes;
        for (const std::string& name : {kProduct, kSmall}) {
            prefixes.push_back(install_ + "\\" + name + "|");
            prefixes.push_back(install_ + "\\" + name + "\\");
            exact.push_back("base\\" + name);
            prefixes.push_back("base\\" + name + "\\");
            prefixes.push_back("base\\" + name + "=");
        }
        prefixes.push_back(install_ + "\\" + kData + "\\" + kDi + ".txt|");
        prefixes.push_back("base\\" + kShare + "=" + kDi + kValue + "|");
        prefixes.push_back("base\\" + kShare + "=" + kHyouji + "|");
        test::Snapshot expected;
        for (const std::string& line : before) {
            bool gone = false;
            for (const std::string& name : exact) gone = gone || line == name;
            for (const std::string& prefix : prefixes) gone = gone || line.compare(0, prefix.size(), prefix) == 0;
            if (!gone) expected.insert(line);
        }
        return expected;
    }

    test::RecordingPrompt prompt_;
    test::ScratchFolder folder_{"dbcs"};
    test::TestRegistryKey base_{"DBCS"};
    std::string install_;
};

TEST_F(DoubleByteCodePageRemoval, OnlyTheProductsNamesGo) {
    std::unique_ptr<CleanupScript> script = LoadScript();
    ASSERT_EQ(script->GetSectionCount(), 2);
    const test::Snapshot before = Take();
    EXPECT_GT(script->RunSection(1, ProbeFiles), 0);
    EXPECT_GT(script->RunSection(1, ProbeRegistry), 0);
    EXPECT_EQ(before, Take()) << "the probes changed nothing";

    script->RunSection(1, Execute);
    EXPECT_EQ(prompt_.Asked(), std::vector<std::string>{}) << "a removal failed and asked to retry";
    const test::Snapshot after = Take();
    const test::Snapshot expected = Expected(before);
    EXPECT_LT(expected.size() + 10, before.size()) << "the product was there to remove";
    EXPECT_EQ(after, expected) << "left over:\n" << test::Difference(after, expected) << "removed too:\n"
                               << test::Difference(expected, after);
}

}  // namespace
}  // namespace ovrin
