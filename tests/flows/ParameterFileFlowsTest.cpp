/*
 * Tests the flows that save the working parameter values to a file and open them from one, driving
 * them through scripted file dialogs instead of a window. FlowFixture builds a FileFlowContext
 * from a ScriptedFileDialogs, a ParameterSet, a counter of how often the values were shown and a
 * clock fixed at {12, 8, 19, 56}. Each test first scripts the dialogs it expects, in order, with
 * expectSave, expectOpen and expectMessage, then calls saveParameterFile or openParameterFile. It
 * then checks done(), which holds only when every scripted step was used. The tests also cover the
 * out-of-limits warning, failed and cancelled saves, the questions before replacing a file, the
 * proposed file name, the added extension and how language texts take their values.
 */
#include "flows/ParameterFileFlows.h"

#include "common/Text.h"
#include "files/FileTestSupport.h"
#include "files/ParameterFile.h"

#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#endif

namespace vireo
{
namespace
{

using test::distinctValues;
using test::ScratchDir;
using test::ScriptedFileDialogs;

// The scripted answers are matched by this text, so it ties flowText's entry for
// "ParamReadMessage" to the expectMessage calls below.
constexpr const char *QuestionText = "Save the current values first?";

// Language texts of the flows; the bad-file and save-error boxes are left out, so their
// built-in texts show.
std::string flowText(std::string_view key)
{
    // "%1" in these texts takes the file's name: "Cannot read %1." is expected as "Cannot read
    // chosen.gdt.".
    if (key == "ParamReadMessage")
        return QuestionText;
    if (key == "FileReadErrorMessage")
        return "Cannot read %1.";
    if (key == "FileReplaceMessage")
        return "Replace %1?";
    if (key == "FileReadOnlyMessage")
        return "%1 is read-only.";
    return {};
}

// Members are initialised in declaration order, so dialogs, work and shows exist before ctx is
// built from them.
struct FlowFixture {
    ScriptedFileDialogs dialogs;
    ParameterSet work;
    int shows = 0;
    // The show callback counts calls: a successful open is expected to show the values once, a
    // failed one never. The fixed time gives the proposed name "gyro_12081956.gdt".
    FileFlowContext ctx{dialogs, flowText, work, [this] { ++shows; },
                        [] {
                            return LocalDateTime{12, 8, 19, 56};
                        }};
};

TEST(ParameterFileFlows, SaveThenOpenGivesBackEveryField)
{
    ScratchDir dir;
    const std::string path = (dir / "tuned").string();
    FlowFixture f;
    f.ctx.warnOutOfLimits = false; // values beyond the limits on purpose: their warning has its test
    f.work = distinctValues(-20);  // negative W5..W7, every field distinct
    // Two fields are set by hand on top of the distinct values, and they too must survive the
    // round trip.
    f.work.axes[Rudder][2].HLD() = 25;
    f.work.common.W1() = -2;
    // Snapshot of what was saved, compared with what the open gives back.
    const ParameterSet saved = f.work;

    // The name is scripted without an extension; the file is then read at path + ".gdt", so the
    // save added it.
    f.dialogs.expectSave(path);
    ASSERT_TRUE(saveParameterFile(f.ctx));
    ASSERT_EQ(f.dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(f.dialogs.fileRequests[0].filter, "VIREO File|*.gdt");
    EXPECT_EQ(f.dialogs.fileRequests[0].proposedName, "gyro_12081956.gdt");
    EXPECT_EQ(test::readBytes(path + ".gdt").size(), 232u);

    // Other values before the open, so equal fields afterwards can only have come from the file.
    f.work = distinctValues(5000);
    f.dialogs.expectOpen(path + ".gdt");
    // Answering No to "save first?" means no save dialog is scripted for the open.
    f.dialogs.expectMessage(QuestionText, No);
    ASSERT_TRUE(openParameterFile(f.ctx));
    EXPECT_TRUE(f.dialogs.done());
    EXPECT_EQ(f.dialogs.fileRequests[1].filter, "VIREO File|*.gdt|All File|*.*");
    EXPECT_EQ(f.work.axes, saved.axes);
    EXPECT_EQ(f.work.common, saved.common);
    EXPECT_EQ(f.work.z, distinctValues(5000).z); // preset blocks are not part of the file
    EXPECT_EQ(f.shows, 1);
    // After an open, every axis record and the common block carry Origin::File.
    RecordOrigins fromFile;
    for (auto &axis : fromFile.axes)
        axis.fill(Origin::File);
    fromFile.common = Origin::File;
    EXPECT_EQ(f.work.origins, fromFile);

    // The first message is the save question: a warning with Yes and No, and No focused.
    const MessageRequest &q = f.dialogs.messages.at(0);
    EXPECT_EQ(q.icon, MsgIcon::Warning);
    EXPECT_EQ(q.key, "ParamReadMessage");
    EXPECT_EQ(q.buttons, unsigned(Yes | No));
    EXPECT_EQ(q.focused, No);
}

// The save question comes only once the chosen file could be opened. A cancelled dialog, a missing
// file or a pipe gets no question, while content that opens but is refused gets the question and
// then an error box.
TEST(ParameterFileFlows, OpenAsksOnlyAfterTheFileOpened)
{
    enum class Content { Valid, BadChecksum, TooLong, Empty, Missing, Pipe };
    // What the save dialog does after a Yes: cancelled, another file, the very file chosen.
    enum class SaveTo { Cancel, OtherFile, OpenedFile };
    struct Case {
        const char *name;
        bool cancelOpen;
        Content content;
        MsgButton answer; // to the save question, when asked
        SaveTo saveTo;
        bool expectQuestion;
        bool expectLoaded;
    };
    const Case cases[] = {
        {"open dialog cancelled", true, Content::Valid, No, SaveTo::Cancel, false, false},
        {"file cannot be opened", false, Content::Missing, No, SaveTo::Cancel, false, false},
#if !defined(_WIN32)
        {"named pipe", false, Content::Pipe, No, SaveTo::Cancel, false, false},
#endif
        {"answered No", false, Content::Valid, No, SaveTo::Cancel, true, true},
        {"answered Yes, save cancelled", false, Content::Valid, Yes, SaveTo::Cancel, true, true},
        {"answered Yes, saved over the chosen file", false, Content::Valid, Yes, SaveTo::OpenedFile, true,
         true},
        {"checksum mismatch after a save", false, Content::BadChecksum, Yes, SaveTo::OtherFile, true, false},
        {"longer than 256 words", false, Content::TooLong, No, SaveTo::Cancel, true, false},
        {"empty file", false, Content::Empty, No, SaveTo::Cancel, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const auto path = dir / "chosen.gdt";
        const ParameterSet inFile = distinctValues(300);
        auto words = encodeParameterFile(inFile);
        std::vector<std::uint16_t> content(words.begin(), words.end());
        // Flipping the lowest bit of the last word breaks the checksum but keeps the length.
        if (c.content == Content::BadChecksum)
            content.back() ^= 1;
        // The file is padded to 257 words, and the last word is set to wordSum over words 1 to
        // 255. The case then turns on the length, not on a stale sum.
        if (c.content == Content::TooLong) {
            content.resize(257, 0);
            content.back() = wordSum(std::span(content).subspan(1, 255));
        }
        if (c.content == Content::Empty)
            content.clear();
#if !defined(_WIN32)
        if (c.content == Content::Pipe) {
            // A named pipe exists but is not a regular file; it must be refused before the
            // question, without blocking.
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        }
#endif
        // Missing and Pipe must not be written: the first must not exist, the second already does.
        if (c.content != Content::Missing && c.content != Content::Pipe)
            test::writeWords(path, content);

        FlowFixture f;
        f.ctx.warnOutOfLimits = false; // arbitrary values: their warning has its test
        f.work = distinctValues(-900);
        const ParameterSet before = f.work;

        // std::nullopt scripts a cancelled open dialog.
        f.dialogs.expectOpen(c.cancelOpen ? std::nullopt : std::optional(path.string()));
        if (!c.cancelOpen && !c.expectQuestion)
            f.dialogs.expectMessage("Cannot read chosen.gdt.", Ok);
        if (c.expectQuestion)
            f.dialogs.expectMessage(QuestionText, c.answer);
        // In the OpenedFile case the save goes over the file being opened. The open still loads
        // inFile, so the flow must have read the file before it asks.
        const auto savedTo = c.saveTo == SaveTo::OpenedFile ? path : dir / "before-open.gdt";
        if (c.expectQuestion && c.answer == Yes)
            f.dialogs.expectSave(c.saveTo == SaveTo::Cancel ? std::nullopt : std::optional(savedTo.string()));
        // A file that opened but was refused gets its error box after the question and any save.
        if (c.expectQuestion && !c.expectLoaded)
            f.dialogs.expectMessage("The file cannot be opened", Ok);

        EXPECT_EQ(openParameterFile(f.ctx), c.expectLoaded);
        EXPECT_TRUE(f.dialogs.done());
        if (c.expectLoaded) {
            EXPECT_EQ(f.work.axes, inFile.axes);
            EXPECT_EQ(f.work.common, inFile.common);
        } else {
            // A failed or cancelled open leaves the working values whole, origins included.
            EXPECT_EQ(f.work, before);
        }
        EXPECT_EQ(f.shows, c.expectLoaded ? 1 : 0);
        if (c.saveTo != SaveTo::Cancel) {
            // Whatever the save wrote holds the values from before the open, encoded as a
            // parameter file.
            EXPECT_EQ(test::readBytes(savedTo), imageBytes(encodeParameterFile(before)));
        }
        if (!f.dialogs.messages.empty() && f.dialogs.messages.back().text == "The file cannot be opened") {
            EXPECT_EQ(f.dialogs.messages.back().icon, MsgIcon::Error);
            EXPECT_EQ(f.dialogs.messages.back().buttons, unsigned(Ok));
        }
    }
}

// A file of values the unit cannot take opens all the same (as the window always opened it) and
// names every such field at once; within the limits nothing is said.
TEST(ParameterFileFlows, FileBeyondTheLimitsSaysWhichAtOnce)
{
    ScratchDir dir;
    const auto path = dir / "odd.gdt";
    ParameterSet inFile;
    inFile.origins.setAll(Origin::File);
    for (auto &axis : inFile.axes)
        for (AxisRecord &r : axis)
            r.words = {60, 40, 20, 20, 5, 0, 0, 0, 100, 80, 30};
    // FF 61 is one above its limit of 60; PirouGain -29698 is far below its range 0 to 100.
    inFile.axes[Elevator][1].FF() = 61;
    inFile.common.PirouGain() = -29698;
    // The lambda is called at once, to turn the encoded words into the vector writeWords takes.
    test::writeWords(path, [&] {
        const auto words = encodeParameterFile(inFile);
        return std::vector<std::uint16_t>(words.begin(), words.end());
    }());
    // The same path is used twice: first with the two odd fields, then rewritten with 60 and 25.
    for (const bool beyond : {true, false}) {
        SCOPED_TRACE(beyond ? "beyond" : "within");
        if (!beyond) {
            inFile.axes[Elevator][1].FF() = 60;
            inFile.common.PirouGain() = 25;
            const auto words = encodeParameterFile(inFile);
            test::writeWords(path, std::vector<std::uint16_t>(words.begin(), words.end()));
        }
        FlowFixture f;
        f.dialogs.expectOpen(path.string());
        f.dialogs.expectMessage(QuestionText, No);
        // The expected warning comes from outOfLimitsWarning for the same values and unit, so the
        // scripted text matches what the flow shows.
        const auto warning = outOfLimitsWarning(flowText, inFile, f.ctx.unit);
        ASSERT_EQ(warning.has_value(), beyond);
        if (beyond)
            f.dialogs.expectMessage(warning->text, Ok);
        EXPECT_TRUE(openParameterFile(f.ctx));
        EXPECT_TRUE(f.dialogs.done());
        // Values beyond the limits are loaded as they are, not clamped.
        EXPECT_EQ(f.work.axes, inFile.axes) << "loaded as it is";
        EXPECT_EQ(f.work.common.PirouGain(), inFile.common.PirouGain());
        if (beyond) {
            EXPECT_EQ(warning->icon, MsgIcon::Warning);
            // One line each, in a list that scrolls however many there are.
            ASSERT_EQ(warning->list.size(), 2u) << warning->fullText();
            EXPECT_TRUE(warning->list[0].ends_with("= 61 (0-60)")) << warning->list[0];
            EXPECT_TRUE(warning->list[1].ends_with("= -29698 (0-100)")) << warning->list[1];
        }
    }
}

TEST(ParameterFileFlows, FailedSaveReportsAndKeepsTheEarlierFile)
{
    ScratchDir dir;
    FlowFixture f;
    f.work = distinctValues(1);

    // A directory that does not exist: nothing can be created.
    f.dialogs.expectSave((dir / "no-such-dir" / "x.gdt").string());
    // A failed save shows this built-in text, since flowText has no entry for it.
    f.dialogs.expectMessage("The file cannot be saved", Ok);
    EXPECT_FALSE(saveParameterFile(f.ctx));
    EXPECT_TRUE(f.dialogs.done());
    EXPECT_EQ(f.dialogs.messages.back().icon, MsgIcon::Error);
    // The dialogs hear of it: the next save dialog does not start there.
    EXPECT_EQ(f.dialogs.notWritten, std::vector<std::string>{(dir / "no-such-dir" / "x.gdt").string()});

#if !defined(_WIN32)
    // The disk fills up in the middle of the write: the earlier file must stay whole.
    const auto existing = dir / "kept.gdt";
    // 232 bytes, the size of a real parameter file, so a partial write would be visible.
    const std::vector<std::uint8_t> earlier(232, 0x11);
    test::writeBytes(existing, earlier);

    // The file size limit is lowered to 100 bytes, below the 232 of a file. SIGXFSZ is ignored so
    // the oversized write fails with an error instead of ending the test process.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    f.dialogs.expectSave(existing.string());
    f.dialogs.expectMessage("The file cannot be saved", Ok);
    const bool saved = saveParameterFile(f.ctx);
    // Limit and handler are restored before any expectation, so later tests write normally.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_TRUE(f.dialogs.done());
    // The earlier file must be byte-for-byte as before the failed save.
    EXPECT_EQ(test::readBytes(existing), earlier);
    // Only kept.gdt may remain: nothing from the failed write, nor from the missing-directory
    // attempt.
    int entries = 0;
    for ([[maybe_unused]] const auto &e : std::filesystem::directory_iterator(dir.path()))
        ++entries;
    EXPECT_EQ(entries, 1) << "a temporary file was left behind";
#endif

    // Cancelling writes nothing and says nothing.
    f.dialogs.notWritten.clear();
    // A cancelled save dialog.
    f.dialogs.expectSave(std::nullopt);
    EXPECT_FALSE(saveParameterFile(f.ctx));
    EXPECT_TRUE(f.dialogs.done());
    EXPECT_TRUE(f.dialogs.notWritten.empty());
}

// The save dialog asks only about the name as typed: a file that ".gdt" makes the target, and
// a read-only one, are replaced only after a question of their own.
TEST(ParameterFileFlows, SaveAsksBeforeReplacingWhatTheDialogDidNotAskAbout)
{
    const struct {
        const char *name;
        const char *typed;
        bool exists;
        bool readOnly;
        const char *question; // nothing: no question
        MsgButton answer;
    } cases[] = {
        {"extension added, file exists, Yes", "heli", true, false, "Replace heli.gdt?", Yes},
        {"extension added, file exists, No", "heli", true, false, "Replace heli.gdt?", No},
        {"name as typed exists: the dialog asked", "heli.gdt", true, false, nullptr, Ok},
        {"nothing to replace", "heli", false, false, nullptr, Ok},
        {"read-only, Yes", "heli.gdt", true, true, "heli.gdt is read-only.", Yes},
        {"read-only, No", "heli", true, true, "heli.gdt is read-only.", No},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const auto target = dir / "heli.gdt";
        // ParameterFileBytes bytes of 0x22, so a replaced file and an untouched one can be told
        // apart.
        const std::vector<std::uint8_t> earlier(ParameterFileBytes, 0x22);
        if (c.exists)
            test::writeBytes(target, earlier);
        // Only the owner may read, so the save has to replace a file it cannot write in place.
        if (c.readOnly)
            std::filesystem::permissions(target, std::filesystem::perms::owner_read);
        FlowFixture f;
        f.work = distinctValues(40);

        f.dialogs.expectSave((dir / c.typed).string());
        if (c.question)
            f.dialogs.expectMessage(c.question, c.answer);
        // The file is replaced when no question is asked or the answer is Yes.
        const bool replaced = !c.question || c.answer == Yes;
        EXPECT_EQ(saveParameterFile(f.ctx), replaced);
        EXPECT_TRUE(f.dialogs.done());
        EXPECT_EQ(test::readBytes(target), replaced ? imageBytes(encodeParameterFile(f.work)) : earlier);
        if (c.question) {
            EXPECT_EQ(f.dialogs.messages.back().buttons, unsigned(Yes | No));
            EXPECT_EQ(f.dialogs.messages.back().focused, No);
        }
        // Write permission is given back so ScratchDir can remove the file. The error_code form
        // does not throw when the file was never created.
        std::error_code ec;
        std::filesystem::permissions(target, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
    }
}

TEST(ParameterFileNames, ProposalAndExtension)
{
    // "gyro_" followed by the four fields, each as two digits with a leading zero where needed.
    EXPECT_EQ(proposedParameterFileName({12, 8, 19, 56}), "gyro_12081956.gdt");
    EXPECT_EQ(proposedParameterFileName({1, 2, 3, 4}), "gyro_01020304.gdt");
    EXPECT_EQ(proposedParameterFileName({10, 31, 0, 0}), "gyro_10310000.gdt");

    // ".gdt" is kept when the name already ends in it in any letter case; otherwise it is added.
    // Only the end of the whole string counts, so "/tmp/a.gdt/heli" still gets it and "" becomes
    // ".gdt".
    const struct {
        const char *typed;
        const char *saved;
    } names[] = {
        {"heli", "heli.gdt"},
        {"heli.gdt", "heli.gdt"},
        {"HELI.GDT", "HELI.GDT"},
        {"heli.Gdt", "heli.Gdt"},
        {"heli.gdt.bak", "heli.gdt.bak.gdt"},
        {"heli.gd", "heli.gd.gdt"},
        {"gdt", "gdt.gdt"},
        {"/tmp/a.gdt/heli", "/tmp/a.gdt/heli.gdt"},
        {"", ".gdt"},
    };
    for (const auto &n : names)
        EXPECT_EQ(withParameterExtension(n.typed), n.saved) << n.typed;
}

TEST(ParameterFileNames, LanguageTextsTakeTheirValues)
{
    // "%n" takes the nth value. Values are not searched again for marks, and a text with no mark
    // gets the value after a space, or alone when the text is empty.
    EXPECT_EQ(fillIn("%2 for %1.", {"a.dat", "KALM07"}), "KALM07 for a.dat.");
    EXPECT_EQ(fillIn("Saved to %1", {"/tmp/100%2/x.gdt"}),
              "Saved to /tmp/100%2/x.gdt"); // values stay as they are
    EXPECT_EQ(fillIn("No mark.", {"x.gdt"}), "No mark. x.gdt");
    EXPECT_EQ(fillIn("", {"x.gdt"}), "x.gdt");
    EXPECT_EQ(fillIn("100%", {}), "100%");
}

} // namespace
} // namespace vireo
