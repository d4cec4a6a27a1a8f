// The refusals of --midi and --wav, and what a SoundFont that cannot be used does. What the
// files hold is read back by independent programs (midi_read_back.py, wav_heard_back.py).

#include "cli_run.h"
#include "sound/soundfont.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace tonvera {
namespace {

using test::CliResult;
using test::expectRefusal;
using test::run;

// Passed as the second argument of run, so that the calls say what a bare true would not.
constexpr bool kOnTerminal = true;

TEST(SoundCli, RefusesWrongCommandLines) {
    struct Case {
        std::vector<std::string_view> args;
        std::string mention;
    };
    // 19 and 301 lie just outside the accepted range, and 99999999999 does not fit a 32-bit int,
    // so it must be reported as typed and not as a wrapped number. A word after --tempo is its
    // value even when it begins with a dash, as -5 shows. Bb is refused under Polish names because
    // that note is called B there, and H is the English B.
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
        {{"--wav", "--vertical", "Dur", "C"}, "--soundfont, got \"--vertical\""},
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
        expectRefusal(run(c.args), {c.mention});
    }
}

TEST(SoundCli, HelpExplainsFindingAndPlaying) {
    const CliResult r = run({"--help"});
    ASSERT_EQ(r.status, kExitOk);
    // The list holds the variable's name, the tempo range and the player as well as the options,
    // so changing one of these in the help text means changing it here too.
    for (const char* word : {"--find", "NOTE...", "--midi", "--wav", "--tempo", "20 to 300",
                             "--soundfont", "TONVERA_SOUNDFONT", "aplay", "terminal"}) {
        EXPECT_NE(r.out.find(word), std::string::npos) << word;
    }
}

TEST(SoundCli, RefusesToWriteBinaryFilesOnATerminal) {
    expectRefusal(run({"--midi", "Dorycka", "D"}, kOnTerminal), {"terminal"});
    expectRefusal(run({"--wav", "Dorycka", "D"}, kOnTerminal), {"terminal"});
    // Text goes to a terminal as before.
    EXPECT_EQ(run({"--find", "C", "E", "G"}, kOnTerminal).status, kExitOk);
    // The sheet and --find succeed with the same terminal setting, so the refusals above come from
    // the binary output and not from the terminal alone.
    EXPECT_EQ(run({"Dorycka", "D"}, kOnTerminal).status, kExitOk);
}

/// A scratch folder for files that look like SoundFonts.
class SoundFontFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep the folders apart when tests run at the same
        // time in several processes.
        dir_ = std::filesystem::temp_directory_path() /
               ("tonvera-sf-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    // GoogleTest calls this even after a fatal assertion in the test body, so the folder is
    // removed on failure too.
    void TearDown() override {
        std::filesystem::remove_all(dir_);
        ::unsetenv(std::string(kSoundFontVariable).c_str());
    }
    std::string file(const std::string& name, const std::string& bytes) const {
        const std::string path = (dir_ / name).string();
        // The stream is a temporary that closes at the end of this statement, so the bytes are
        // written out before the caller gets the path. Binary mode keeps them unchanged.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    static std::string installed() {
        // With neither an option nor a variable given, only the standard places are left to
        // search. The check below is an EXPECT because ASSERT cannot be used in a function that
        // returns a value, so the caller gets an empty path and must cope with it.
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
    // Stops the test if no font was found, since an empty path reads nothing, or if the file is
    // shorter than 64 KiB. Without this, the cut file might be mere zeros and not the start of a
    // real font.
    ASSERT_EQ(real.gcount(), static_cast<std::streamsize>(head.size()));

    const std::string missing = (dir_ / "missing.sf2").string();
    const std::string text = file("text.sf2", "not a SoundFont\n");
    const std::string cut = file("cut.sf2", head);
    const std::string empty = file("empty.sf2", "");
    // Four ways to fail: no file at all, text that is no SoundFont, a genuine beginning that
    // breaks off after 64 KiB, and zero bytes. The scale and key are valid, so the font is the
    // only cause, and the status is kExitFailure.
    for (const std::string& path : {missing, text, cut, empty}) {
        expectRefusal(run({"--wav", "--soundfont", path, "Dur", "C"}), {path}, kExitFailure);
    }
    // A folder exists under its path but cannot serve as a font, so it needs its own case.
    expectRefusal(run({"--wav", "--soundfont", dir_.string(), "Dur", "C"}), {dir_.string()},
                  kExitFailure);
}

TEST_F(SoundFontFiles, TheOptionComesBeforeTheVariableAndTheVariableBeforeDebiansPlaces) {
    const std::string missing = (dir_ / "missing.sf2").string();
    // Looked up without the variable, so the result does not depend on what the environment holds.
    const std::string font = installed();

    ::setenv(std::string(kSoundFontVariable).c_str(), missing.c_str(), 1);
    // The variable names a missing file, and the run must fail on that path. Falling back to the
    // installed font would hide a mistyped setting.
    expectRefusal(run({"--wav", "Dur", "C"}), {missing}, kExitFailure);
    // The variable still names the missing file here, so success shows that the option wins. RIFF
    // is how a WAV file begins.
    const CliResult chosen = run({"--wav", "--soundfont", font, "Dur", "C"});
    EXPECT_EQ(chosen.status, kExitOk) << chosen.err;
    EXPECT_TRUE(chosen.out.starts_with("RIFF"));

    // Neither file exists, yet the path comes back as given: the choice goes by precedence alone,
    // and a bad path shows up only when the font is used.
    EXPECT_EQ(soundFontPath("a.sf2", "b.sf2"), "a.sf2");
    EXPECT_EQ(soundFontPath(std::nullopt, "b.sf2"), "b.sf2");
    // An empty variable counts as unset, so the search goes on to the standard places. Unlike a
    // path that was named, one found there must be an existing regular file.
    const auto found = soundFontPath(std::nullopt, "");
    ASSERT_TRUE(found);
    EXPECT_TRUE(found->starts_with("/usr/share/"));
    EXPECT_TRUE(std::filesystem::is_regular_file(*found));
}

} // namespace
} // namespace tonvera
