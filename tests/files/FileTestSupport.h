/*
 * Tests build their files inside a directory of their own, write them as little-endian words or
 * raw bytes, and compare loaded sets against a set whose every word is unique, so a misplaced word
 * shows. ScriptedFileDialogs stands in for the Dialogs seam. A test queues the steps it expects
 * before running the code under test, and each dialog call consumes the front step. done() then
 * tells whether every step was used, and the recorded requests can be inspected afterwards.
 */
#pragma once
// Helpers of the parameter file tests: a scratch directory, raw word files, a parameter set
// with a distinct value in every word, and dialogs that follow a script.
#include "params/ParameterSet.h"
#include "seams/Dialogs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace vireo::test
{

class ScratchDir
{
public:
    ScratchDir()
    {
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The suite and test name give each test its own directory; '/' is replaced so the name
        // stays a single path component.
        std::string name = std::string("vireo-files-") + info->test_suite_name() + "-" + info->name();
        for (char &c : name)
            if (c == '/')
                c = '_';
        path_ = std::filesystem::temp_directory_path() / name;
        // Clearing first drops leftovers of an earlier run whose destructor never ran.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir()
    {
        // The error_code overload keeps the destructor from throwing when removal fails.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path &path() const { return path_; }
    std::filesystem::path operator/(const std::string &name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

inline void writeBytes(const std::filesystem::path &path, const std::vector<std::uint8_t> &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void writeWords(const std::filesystem::path &path, const std::vector<std::uint16_t> &words)
{
    std::vector<std::uint8_t> bytes;
    for (std::uint16_t w : words) {
        // Low byte first: 0x1234 is written as 0x34 then 0x12, the order imageBytes uses (65531
        // becomes 0xFB, 0xFF).
        bytes.push_back(static_cast<std::uint8_t>(w & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(w >> 8));
    }
    writeBytes(path, bytes);
}

inline std::vector<std::uint8_t> readBytes(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened yields no bytes.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every word of every record and block different, starting at base (negative values too).
inline ParameterSet distinctValues(int base)
{
    ParameterSet s;
    // Words are numbered axis by axis, record by record, then the common block, then z, g and j.
    // With base -10, the first record of the first axis holds -10, -9, and so on; each value is
    // cast to int16.
    int v = base;
    for (auto &axis : s.axes)
        for (auto &rec : axis)
            for (auto &w : rec.words)
                w = static_cast<std::int16_t>(v++);
    for (auto &w : s.common.words)
        w = static_cast<std::int16_t>(v++);
    for (PresetBlock *b : {&s.z, &s.g, &s.j})
        for (auto &w : b->words)
            w = static_cast<std::int16_t>(v++);
    return s;
}

// Dialogs that expect exactly the scripted sequence; anything else fails the test.
class ScriptedFileDialogs : public Dialogs
{
public:
    struct Step {
        enum Kind { Message, Open, Save } kind;
        // Open and save steps leave the text empty, and only message steps check it.
        std::string text;                  // message: its text; open/save: the filter
        MsgButton answer = Ok;             // message answer
        std::optional<std::string> chosen; // open/save: the chosen path, nothing = cancel
    };

    void expectMessage(std::string text, MsgButton answer)
    {
        script_.push_back({Step::Message, text, answer, {}});
    }
    void expectOpen(std::optional<std::string> chosen) { script_.push_back({Step::Open, {}, Ok, chosen}); }
    void expectSave(std::optional<std::string> chosen) { script_.push_back({Step::Save, {}, Ok, chosen}); }
    bool done() const { return script_.empty(); }

    std::vector<MessageRequest> messages;
    std::vector<FileRequest> fileRequests;

    MsgButton message(const MessageRequest &request) override
    {
        messages.push_back(request);
        // The second argument only labels a failure report.
        const Step step = next(Step::Message, request.text);
        EXPECT_EQ(request.text, step.text);
        return step.answer;
    }
    std::optional<std::string> openFileName(const FileRequest &request) override
    {
        fileRequests.push_back(request);
        return next(Step::Open, "open dialog").chosen;
    }
    std::optional<std::string> saveFileName(const FileRequest &request) override
    {
        fileRequests.push_back(request);
        return next(Step::Save, "save dialog").chosen;
    }
    void fileNotWritten(const std::string &path) override { notWritten.push_back(path); }
    std::vector<std::string> notWritten; // the saves that failed, as reported to the dialogs

private:
    Step next(Step::Kind kind, const std::string &what)
    {
        // An unexpected call fails the test and answers Cancel with no path, as if the user had
        // cancelled.
        if (script_.empty()) {
            ADD_FAILURE() << "unexpected dialog: " << what;
            return {kind, {}, Cancel, std::nullopt};
        }
        Step step = script_.front();
        script_.pop_front();
        // A step of the wrong kind fails the test but is still consumed and returned, so the
        // script keeps advancing.
        EXPECT_EQ(step.kind, kind) << "dialog out of order: " << what;
        return step;
    }
    std::deque<Step> script_;
};

} // namespace vireo::test
