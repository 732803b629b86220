// Writes the game's sound clips as short synthesised WAV files: quabon_make_clips <data/audio folder>.
// Every clip name the game asks for gets its own tone, so each sound is told apart by ear.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/wav_writer.h"
#include "platform/files/file_io.h"

namespace {

constexpr int sample_rate = 16000;
constexpr double pi = 3.14159265358979323846;

struct ClipGroup {
    const char* folder;  // empty: single clips at the top
    std::vector<const char*> names;
    bool music;
};

// The folder and name of an entry decide both where its file goes and how it sounds, so renaming
// one changes its tone. The music flag picks the looping arpeggio over the short chirp.
const std::vector<ClipGroup> groups = {
    {"", {"Click"}, false},
    {"", {"MainTitle", "Spinner", "OnlineMainMusic", "PlayerIsWaiting"}, true},
    {"InGameBG", {"InGame1", "InGame2", "InGame3"}, true},
    {"OnlineInGameBG", {"OnlineInGame5", "OnlineInGame6", "OnlineInGame7", "OnlineInGame8"}, true},
    {"InGameClips",
     {"Wrong", "GemCollect", "Existing", "StarCollect", "Found", "DailyChallengeComplete", "Extra", "LevelComplete",
      "LevelUp"},
     false},
    {"OnlineEffects", {"countdown", "gem", "vs", "won", "woosh", "draw", "defeat"}, false},
    {"Abilities", {"Launch", "Impact", "Solar", "Meteorite", "Meteor"}, false},
    {"Milestone", {"ImageCounter", "Scroll", "Complete", "Gift", "Reveal", "SliderComplete"}, false},
    {"SpinnerSounds", {"Gift", "Shuffle", "Spinning"}, false},
    {"AliensInGame", {"AlioBoiSad", "AlioBoiBarCollect", "AlioBoiCollected", "AlioboiThrow"}, false},
    {"AlioBoiRandom", {"AlioBoi1", "AlioBoi2", "AlioBoi3"}, false},
    {"LetterWheels", {"Letter1", "Letter2", "Letter3", "Letter4", "Letter5", "Letter6", "Letter7", "Letter8"}, false},
    {"Streak", {"Streak0", "Streak1", "Streak2", "Streak3", "Streak4"}, false},
};

// FNV-1a hash: the same text gives the same seed on each run, so regenerated clips keep their
// tones. The multiplication relies on unsigned wrap-around.
unsigned name_hash(const std::string& text) {
    unsigned h = 2166136261u;
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    return h;
}

// Twelve semitones double the frequency: 0 gives 440 Hz, 12 gives 880 and -12 gives 220.
double note(int semitones_from_a4) { return 440.0 * std::pow(2.0, semitones_from_a4 / 12.0); }

// A short chirp with a quick decay.
std::vector<float> effect(unsigned seed) {
    // A fifth of a second: 3200 samples at 16000 Hz.
    int length = sample_rate / 5;
    // The remainder is cast to int before 5 is taken off, since unsigned arithmetic would wrap
    // below zero. Start notes run from -5 to 18 semitones around A4.
    double f0 = note(static_cast<int>(seed % 24) - 5);
    // Odd seeds glide up to one and a half times the start pitch, even seeds down to three
    // quarters of it.
    double f1 = f0 * (seed & 1 ? 1.5 : 0.75);
    std::vector<float> out(length);
    double phase = 0;
    for (int i = 0; i < length; ++i) {
        double t = static_cast<double>(i) / length;
        // The phase is summed step by step because the frequency changes with each sample; this
        // keeps the wave continuous through the glide.
        phase += 2 * pi * (f0 + (f1 - f0) * t) / sample_rate;
        // The first 80 samples (5 ms) fade in from zero to avoid a click, while the exponential
        // falls to under 1% by the end.
        double envelope = std::exp(-5 * t) * std::min(1.0, i / 80.0);
        out[i] = static_cast<float>(0.5 * envelope * std::sin(phase));
    }
    return out;
}

// One second of a four-note arpeggio that loops without a click.
std::vector<float> music(unsigned seed) {
    // Semitones above the root, one row per chord, played left to right.
    static const int chords[4][4] = {{0, 4, 7, 12}, {0, 3, 7, 10}, {0, 5, 9, 12}, {0, 4, 9, 14}};
    const int* chord = chords[seed % 4];
    // Dividing by 4 first drops the part of the seed that chose the chord. The root lands 12 to 1
    // semitones below A4.
    int root = static_cast<int>(seed / 4 % 12) - 12;
    int length = sample_rate;
    // The 16000 samples split evenly into four notes of 4000, which keeps the index n within 0 to
    // 3; a length not divisible by 4 would run past the chord.
    int step = length / 4;
    std::vector<float> out(length);
    for (int i = 0; i < length; ++i) {
        int n = i / step;
        double t = static_cast<double>(i % step) / step;
        double f = note(root + chord[n]);
        // Zero at both ends of each note, so neither a note change nor the loop point jumps.
        double envelope = std::sin(pi * t);
        double time = static_cast<double>(i) / sample_rate;
        // The octave overtone adds at most 0.3, so the peak stays below 0.39 and is not clipped by
        // the encoder.
        out[i] = static_cast<float>(0.3 * envelope * (std::sin(2 * pi * f * time) + 0.3 * std::sin(4 * pi * f * time)));
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: quabon_make_clips <data/audio folder>\n");
        return 2;
    }
    std::filesystem::path root = argv[1];
    int written = 0;
    for (const auto& group : groups) {
        std::filesystem::path folder = root / group.folder;
        std::filesystem::create_directories(folder);
        for (const char* name : group.names) {
            // The folder is part of the hashed text, so the "Gift" in Milestone and the one in
            // SpinnerSounds do not share a seed by name.
            unsigned seed = name_hash(std::string(group.folder) + "/" + name);
            auto samples = group.music ? music(seed) : effect(seed);
            auto status = platform::write_file_atomic(folder / (std::string(name) + ".wav"),
                                                      platform::encode_wav(samples, sample_rate));
            // The first failed write ends the run with code 1; clips written before it stay on
            // disk.
            if (!status) {
                std::fprintf(stderr, "%s\n", status.error().message.c_str());
                return 1;
            }
            ++written;
        }
    }
    std::printf("wrote %d clips under %s\n", written, root.c_str());
    return 0;
}
