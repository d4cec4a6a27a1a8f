// The refusals of --midi and --wav, and what a SoundFont that cannot be used does. What the
// files hold is read back by independent programs (midi_read_back.py, wav_heard_back.py).

#include "cli_run.h"
#include "sound/soundfont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>

namespace tonvera {
namespace {

using test::CliResult;
using test::run;

CliResult runOnTerminal(std::vector<std::string_view> args) {
    std::ostringstream out, err;
    const int status = runSheetCli(args, out, err, true);
    return {status, out.str(), err.str()};
}

void expectOneLineRefusal(const CliResult& r, int status, const std::string& mention) {
    SCOPED_TRACE(r.err);
    EXPECT_EQ(r.status, status);
    // Not compared with "": a WAV file would fill the failure message.
    EXPECT_TRUE(r.out.empty()) << r.out.size() << " bytes on standard output";
    EXPECT_TRUE(r.err.starts_with("tonvera-sheet: "));
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one line";
    EXPECT_NE(r.err.find(mention), std::string::npos) << mention;
}

TEST(SoundCli, RefusesWrongCommandLines) {
    struct Case {
        std::vector<std::string_view> args;
        std::string mention;
    };
    const Case cases[] = {
        {{"--midi", "--tempo", "19", "Dur", "C"}, "from 20 to 300, got \"19\""},
        {{"--midi", "--tempo", "301", "Dur", "C"}, "got \"301\""},
        {{"--wav", "--tempo=0", "Dur", "C"}, "got \"0\""},
        {{"--midi", "--tempo", "-5", "Dur", "C"}, "got \"-5\""},
        {{"--midi", "--tempo", "100.5", "Dur", "C"}, "got \"100.5\""},
        {{"--midi", "--tempo", "fast", "Dur", "C"}, "got \"fast\""},
        {{"--midi", "--tempo", "", "Dur", "C"}, "got \"\""},
        {{"--midi", "Dur", "C", "--tempo"}, "--tempo takes beats a minute"},
        {{"--midi", "--tempo", "99999999999", "Dur", "C"}, "got \"99999999999\""},
        {{"--midi", "--soundfont", "x.sf2", "Dur", "C"}, "--soundfont is for --wav"},
        {{"--wav", "Dur", "C", "--soundfont"}, "--soundfont takes the file"},
        {{"--midi", "--wav", "Dur", "C"}, "\"--wav\""},
        {{"--midi", "--cp1250", "Dur", "C"}, "\"--cp1250\""},
        {{"--wav", "--svg", "Dur", "C"}, "\"--svg\""},
        {{"--midi", "--left-handed", "Dur", "C"}, "\"--left-handed\""},
        {{"--wav", "--frets", "15", "Dur", "C"}, "\"--frets\""},
        {{"--midi", "--tuning", "E,A,X,G", "Dur", "C"}, "unknown note \"X\""},
        {{"--midi", "Dur"}, "missing the key"},
        {{"--wav"}, "missing the scale and the key"},
        {{"--midi", "Dur", "C", "D"}, "unexpected argument \"D\""},
        {{"--midi", "Doryka", "C"}, "unknown scale \"Doryka\""},
        {{"--wav", "Dur", "K#"}, "unknown key \"K#\""},
        {{"--midi", "--names", "polish", "Dur", "Bb"}, "unknown key \"Bb\""},
        {{"--tempo", "90", "Dur", "C"}, "--tempo is for --midi and --wav"},
        {{"--svg", "--soundfont", "x.sf2", "Dur", "C"}, "--soundfont is for --midi and --wav"},
        {{"--list", "--midi"}, "--list takes only --cp1250"},
        {{"--midi", "--midi", "Dur", "C"}, "--midi is given twice"},
    };
    for (const Case& c : cases) {
        expectOneLineRefusal(run(c.args), kExitUsage, c.mention);
    }
}

TEST(SoundCli, HelpExplainsFindingAndPlaying) {
    const CliResult r = run({"--help"});
    ASSERT_EQ(r.status, kExitOk);
    for (const char* word : {"--find", "NOTE...", "--midi", "--wav", "--tempo", "20 to 300",
                             "--soundfont", "TONVERA_SOUNDFONT", "aplay", "terminal"}) {
        EXPECT_NE(r.out.find(word), std::string::npos) << word;
    }
}

TEST(SoundCli, RefusesToWriteBinaryFilesOnATerminal) {
    expectOneLineRefusal(runOnTerminal({"--midi", "Dorycka", "D"}), kExitUsage, "terminal");
    expectOneLineRefusal(runOnTerminal({"--wav", "Dorycka", "D"}), kExitUsage, "terminal");
    // Text goes to a terminal as before.
    EXPECT_EQ(runOnTerminal({"--find", "C", "E", "G"}).status, kExitOk);
    EXPECT_EQ(runOnTerminal({"Dorycka", "D"}).status, kExitOk);
}

/// A scratch folder for files that look like SoundFonts.
class SoundFontFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("tonvera-sf-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir_);
        ::unsetenv(std::string(kSoundFontVariable).c_str());
    }
    std::string file(const std::string& name, const std::string& bytes) const {
        const std::string path = (dir_ / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    static std::string installed() {
        const auto path = soundFontPath(std::nullopt, nullptr);
        EXPECT_TRUE(path) << "no General MIDI SoundFont: install timgm6mb-soundfont";
        return path.value_or("");
    }

    std::filesystem::path dir_;
};

TEST_F(SoundFontFiles, AnUnusableSoundFontIsOneLineAndExitOne) {
    std::ifstream real(installed(), std::ios::binary);
    std::string head(64 * 1024, '\0');
    real.read(head.data(), static_cast<std::streamsize>(head.size()));
    ASSERT_EQ(real.gcount(), static_cast<std::streamsize>(head.size()));

    const std::string missing = (dir_ / "missing.sf2").string();
    const std::string text = file("text.sf2", "not a SoundFont\n");
    const std::string cut = file("cut.sf2", head);
    const std::string empty = file("empty.sf2", "");
    for (const std::string& path : {missing, text, cut, empty}) {
        expectOneLineRefusal(run({"--wav", "--soundfont", path, "Dur", "C"}), kExitFailure, path);
    }
    expectOneLineRefusal(run({"--wav", "--soundfont", dir_.string(), "Dur", "C"}), kExitFailure,
                         dir_.string());
}

TEST_F(SoundFontFiles, TheOptionComesBeforeTheVariableAndTheVariableBeforeDebiansPlaces) {
    const std::string missing = (dir_ / "missing.sf2").string();
    const std::string font = installed();

    ::setenv(std::string(kSoundFontVariable).c_str(), missing.c_str(), 1);
    expectOneLineRefusal(run({"--wav", "Dur", "C"}), kExitFailure, missing);
    const CliResult chosen = run({"--wav", "--soundfont", font, "Dur", "C"});
    EXPECT_EQ(chosen.status, kExitOk) << chosen.err;
    EXPECT_TRUE(chosen.out.starts_with("RIFF"));

    EXPECT_EQ(soundFontPath("a.sf2", "b.sf2"), "a.sf2");
    EXPECT_EQ(soundFontPath(std::nullopt, "b.sf2"), "b.sf2");
    const auto found = soundFontPath(std::nullopt, "");
    ASSERT_TRUE(found);
    EXPECT_TRUE(found->starts_with("/usr/share/"));
    EXPECT_TRUE(std::filesystem::is_regular_file(*found));
}

} // namespace
} // namespace tonvera
