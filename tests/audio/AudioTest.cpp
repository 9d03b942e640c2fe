/*
 * Tests sound from file bytes to playback: reading WAV and Ogg lengths, the AudioSource component,
 * clips loaded by path or template, and the play history of NullAudioBackend. The parser tests
 * build their files in memory with the helpers below. The component tests step a World and read
 * what was played from its null backend, and RegisterAudioTypes runs before those worlds are made.
 * The last two tests drive a backend directly and set its clock through Update.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"

namespace {

constexpr float kFrame = 1 / 60.f;

// Writes the low byte first whatever the machine's own order, as WAV and Ogg need, and drops bits
// above the sixteenth: 0x1234 becomes 34 12.
void Put16(std::string& s, std::uint32_t v) {
  s += static_cast<char>(v & 0xff);
  s += static_cast<char>((v >> 8) & 0xff);
}
// The low half goes first, so 44100, which is 0xAC44, becomes 44 AC 00 00.
void Put32(std::string& s, std::uint32_t v) {
  Put16(s, v & 0xffff);
  Put16(s, v >> 16);
}

// The defaults describe a valid mono 16-bit file of 4000 frames at 8000 per second, so half a
// second and 8000 bytes of sound. A test case changes only the fields it is about.
struct WavLayout {
  std::uint32_t format = 1, channels = 1, rate = 8000, bits = 16;
  std::uint32_t frames = 4000;
  std::int64_t blockAlign = -1;    // -1: the right one
  // Signed and 64 bits wide, so that -1 can mean "not set" while 0xFFFFFFFF is still a size that
  // can be declared.
  std::int64_t declaredData = -1;  // -1: the real size
  bool withFormat = true, withData = true, oddChunk = false;
};

std::string MakeWav(const WavLayout& w) {
  // Bytes per frame over all channels: stereo at 24 bits gives 2 * 24 / 8 = 6.
  const std::uint32_t align = w.blockAlign >= 0 ? static_cast<std::uint32_t>(w.blockAlign) : w.channels * w.bits / 8;
  std::string body = "WAVE";
  // The declared size of 3 leaves out the padding byte, so a parser that skips just 3 bytes looks
  // for the next chunk one byte too early.
  if (w.oddChunk) {  // an odd-sized chunk before the format, padded to even
    body += "LIST";
    Put32(body, 3);
    body += "abc";
    body += '\0';
  }
  if (w.withFormat) {
    body += "fmt ";
    Put32(body, 16);
    Put16(body, w.format);
    Put16(body, w.channels);
    Put32(body, w.rate);
    Put32(body, w.rate * align);
    Put16(body, align);
    Put16(body, w.bits);
  }
  if (w.withData) {
    const std::uint32_t size = w.frames * w.channels * w.bits / 8;
    body += "data";
    // Only the declared size can be false; the bytes that follow are always the real amount.
    Put32(body, w.declaredData >= 0 ? static_cast<std::uint32_t>(w.declaredData) : size);
    body += std::string(size, '\0');
  }
  std::string file = "RIFF";
  // Written last because the RIFF size counts everything after itself, "WAVE" included.
  Put32(file, static_cast<std::uint32_t>(body.size()));
  return file + body;
}

TEST(WavParser, ReadsWhatIsThereAndRefusesWhatIsNot) {
  struct Case {
    const char* name;
    WavLayout layout;
    bool ok;
    double length;
  };
  // 44100 frames at 44100 per second last 1.0 second; six bytes per frame must not change that.
  WavLayout stereo24;
  stereo24.channels = 2;
  stereo24.bits = 24;
  stereo24.rate = 44100;
  stereo24.frames = 44100;
  WavLayout padded;
  padded.oddChunk = true;
  WavLayout streamed;  // data size never filled in: everything after the header is data
  streamed.declaredData = 0xFFFFFFFF;
  WavLayout floats;
  floats.format = 3;
  floats.bits = 32;
  // Mono at 16 bits takes 2 bytes per frame, so a declared 3 contradicts the other fields.
  WavLayout badAlign;
  badAlign.blockAlign = 3;
  WavLayout noData;
  noData.withData = false;
  WavLayout noFormat;
  noFormat.withFormat = false;
  WavLayout adpcm;
  adpcm.format = 2;
  // Without a rate, frames cannot be turned into seconds.
  WavLayout noRate;
  noRate.rate = 0;
  const Case cases[] = {
      {"mono16", WavLayout{}, true, 0.5}, {"stereo24", stereo24, true, 1.0}, {"padded", padded, true, 0.5},
      {"streamed", streamed, true, 0.5},  {"float", floats, true, 0.5},      {"badAlign", badAlign, false, 0},
      {"noData", noData, false, 0},       {"noFormat", noFormat, false, 0},  {"adpcm", adpcm, false, 0},
      {"noRate", noRate, false, 0},
  };
  for (const Case& c : cases) {
    engine::AudioInfo info;
    std::string error;
    EXPECT_EQ(engine::ParseWav(MakeWav(c.layout), info, &error), c.ok) << c.name << ": " << error;
    if (c.ok) {
      EXPECT_NEAR(info.length(), c.length, 1e-9) << c.name;
    }
  }
  // A chunk that claims more bytes than the file has, and files cut short anywhere.
  std::string bad = MakeWav(WavLayout{});
  // Byte 16 follows "RIFF", the file size, "WAVE" and "fmt ". The size goes from 16 to 127, which
  // swallows the data chunk's header at byte 36.
  bad[16] = '\x7f';  // the format chunk's size
  engine::AudioInfo info;
  EXPECT_FALSE(engine::ParseWav(bad, info, nullptr));
  const std::string good = MakeWav(WavLayout{});
  // The headers take 44 bytes (12 for RIFF, 24 for the format chunk, 8 for the data chunk's
  // header), so each shorter piece lacks part of them. The null error pointer must be accepted on
  // failure too.
  for (size_t cut = 0; cut < 44; ++cut) EXPECT_FALSE(engine::ParseWav(good.substr(0, cut), info, nullptr)) << cut;
}

// Builds a page with a single segment whose length is stored in one byte. Keep the body below 255
// bytes, since in Ogg a length of 255 means that the packet goes on in another segment.
std::string OggPage(std::uint64_t granule, std::uint32_t serial, const std::string& body, char type) {
  std::string p = "OggS";
  p += '\0';
  p += type;
  Put32(p, static_cast<std::uint32_t>(granule));
  Put32(p, static_cast<std::uint32_t>(granule >> 32));
  Put32(p, serial);
  Put32(p, 0);  // sequence
  Put32(p, 0);  // checksum (not checked: only the length is read)
  p += static_cast<char>(1);
  p += static_cast<char>(body.size());
  return p + body;
}

TEST(OggHeaders, LengthComesFromTheLastPageOfTheStream) {
  std::string id = std::string("\x01vorbis", 7);
  Put32(id, 0);  // version
  id += static_cast<char>(2);
  Put32(id, 44100);
  // Fills up to 30 bytes, the length of a Vorbis identification header; the fields after the rate
  // stay zero.
  id += std::string(30 - id.size(), '\0');
  const std::string file =
      OggPage(0, 7, id, 2) + OggPage(20000, 7, std::string(20, 'x'), 0) + OggPage(66150, 7, std::string(20, 'y'), 4);
  engine::AudioInfo info;
  std::string error;
  ASSERT_TRUE(engine::ParseOgg(file, info, &error)) << error;
  EXPECT_EQ(info.format, engine::AudioFormat::OggVorbis);
  EXPECT_EQ(info.channels, 2);
  // The last page ends at sample 66150, and 66150 / 44100 is 1.5 seconds. Stopping at the page
  // before it, with 20000, would give about 0.45.
  EXPECT_NEAR(info.length(), 1.5, 1e-9);
  // The first page has 28 bytes of header and 30 of body, so 40 bytes end 12 bytes into the body.
  EXPECT_FALSE(engine::ParseOgg(file.substr(0, 40), info, nullptr));  // header page cut short
  EXPECT_FALSE(engine::ParseOgg("OggS", info, nullptr));
}

class AudioSourceTest : public ::testing::Test {
 protected:
  // Runs before the first fixture object is built, so the types are registered before its world
  // exists.
  static void SetUpTestSuite() { engine::RegisterAudioTypes(); }
  // The members below are initialised in this order, each from an earlier one, so the world has to
  // stay first.
  engine::World world;
  engine::Audio& audio = world.Service<engine::Audio>();
  engine::NullAudioBackend& played = *audio.nullBackend();
  engine::GameObject* speaker = world.CreateObject("speaker");
  engine::AudioSource* source = speaker->AddComponent<engine::AudioSource>();
};

TEST_F(AudioSourceTest, RecordsPlaysAndStopsWhenTheClipHasPlayedOut) {
  source->SetClip(engine::AudioClip::Silent("Sound/click", 0.5));
  source->Play();
  ASSERT_EQ(played.plays().size(), 1u);
  EXPECT_EQ(played.plays()[0].clip, "Sound/click");
  EXPECT_TRUE(source->isPlaying());
  world.StepSeconds(0.4f, kFrame);
  EXPECT_TRUE(source->isPlaying());
  // Brings the total to 0.55 seconds, a few frames past the clip's 0.5, so rounding in the steps
  // does not matter.
  world.StepSeconds(0.15f, kFrame);
  EXPECT_FALSE(source->isPlaying());

  // Sounds are not slowed by the time scale: the paused game still hears the click end.
  world.time().timeScale = 0.0001f;
  source->Play();
  // At this scale 0.55 seconds are only 0.000055 seconds of game time, so a voice timed by the
  // game's clock would still be playing.
  world.StepSeconds(0.55f, kFrame);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsLoopsRunUntilStoppedAndInactiveSourcesStaySilent) {
  source->SetClip(engine::AudioClip::Silent("Sound/copter", 0.5));
  source->SetLoop(true);
  source->Play();
  world.StepSeconds(0.3f, kFrame);
  source->Play();  // from the beginning again: the first voice ends, a second starts
  ASSERT_EQ(played.plays().size(), 2u);
  EXPECT_GE(played.plays()[0].stopTime, 0.0);
  // Four times the clip's length, which only a loop outlasts.
  world.StepSeconds(2.0f, kFrame);
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FALSE(played.IsClipPlaying("Sound/copter"));

  speaker->SetActive(false);
  source->Play();
  // Still the two plays from above: Play on an inactive object leaves no record.
  EXPECT_EQ(played.PlayCount("Sound/copter"), 2);
  speaker->SetActive(true);  // playOnAwake: switching the object on starts it
  EXPECT_EQ(played.PlayCount("Sound/copter"), 3);
  speaker->SetActive(false);  // and switching it off stops it
  EXPECT_FALSE(played.IsClipPlaying("Sound/copter"));
}

TEST(AudioResources, ClipsLoadByPathAndTemplatesPlayThem) {
  const auto root = std::filesystem::temp_directory_path() / ("outpost-audio-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "Sound");
  {
    std::ofstream(root / "Sound" / "beep.wav", std::ios::binary) << MakeWav(WavLayout{});
    std::ofstream(root / "Sound" / "broken.wav", std::ios::binary) << "RIFF....WAVEjunk";
  }
  engine::RegisterAudioTypes();
  {
    // The inner scope ends the world before the folder it loads from is deleted.
    engine::World world{engine::WorldConfig{1, root.string()}};
    auto& audio = world.Service<engine::Audio>();
    auto clip = audio.LoadClip("Sound/beep");
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    // Compares pointers, so the second call has to return the very same clip.
    EXPECT_EQ(audio.LoadClip("Sound/beep"), clip);  // loaded once
    std::string error;
    EXPECT_EQ(audio.LoadClip("Sound/broken", &error), nullptr);
    EXPECT_NE(error.find("Sound/broken"), std::string::npos);
    EXPECT_EQ(audio.LoadClip("Sound/none", &error), nullptr);

    auto& resources = world.Service<engine::Resources>();
    engine::GameObject* tpl = resources.LoadTemplateFromText("Misc/speaker", R"({"name": "speaker",
      "components": [{"type": "AudioSource", "clip": "Sound/beep", "volume": 0.5, "loop": false}]})");
    engine::Instantiate(*tpl);
    // One play in all: the instance starts by itself, and loading the template must not have made
    // a sound of its own.
    ASSERT_EQ(audio.nullBackend()->plays().size(), 1u);
    EXPECT_FLOAT_EQ(audio.nullBackend()->plays()[0].volume, 0.5f);
    // A clip that cannot be found is refused when the template is loaded, not left to fail when it
    // should play.
    EXPECT_THROW(resources.LoadTemplateFromText("Misc/bad", R"({"name": "s",
      "components": [{"type": "AudioSource", "clip": "Sound/none"}]})"),
                 engine::TemplateError);
  }
  std::filesystem::remove_all(root);
}

}  // namespace

// A whole headless campaign plays tens of thousands of sounds: the recorder forgets the oldest
// finished ones so memory stays flat, but never a voice that is still playing.
TEST(NullAudioBackend, HistoryStaysBoundedAndKeepsPlayingVoices) {
  engine::NullAudioBackend backend;
  backend.SetHistoryLimit(4);
  const auto loop = engine::AudioClip::Silent("Sound/engine", 1.0);
  const auto shot = engine::AudioClip::Silent("Sound/shot", 0.1);
  const engine::VoiceId engineVoice = backend.Play(loop, 1, true);
  engine::VoiceId last = 0;
  for (int i = 0; i < 40; ++i) {
    // The clock moves a second per shot and a shot lasts 0.1, so only the loop and the newest shot
    // are ever live.
    backend.Update(i * 1.0);  // every shot has played out before the next one
    last = backend.Play(shot, 1, false);
    // Up to 8 records may be held, twice the limit, so the history need not be cut back on each
    // play.
    EXPECT_LT(backend.plays().size(), 9u);
  }
  EXPECT_TRUE(backend.IsPlaying(engineVoice));
  // The loop is the oldest record, yet it has to survive because it is still playing.
  EXPECT_EQ(backend.plays().front().clip, "Sound/engine");
  EXPECT_TRUE(backend.IsPlaying(last));
  backend.Stop(engineVoice);
  EXPECT_FALSE(backend.IsPlaying(engineVoice));
  // Later plays get higher voice numbers, so rising numbers show that dropping records did not
  // shuffle the rest.
  for (std::size_t i = 1; i < backend.plays().size(); ++i)  // order kept
    EXPECT_LT(backend.plays()[i - 1].voice, backend.plays()[i].voice);
}

// The history names each clip through the clip it keeps, so a record still reads right after
// everyone else has let the clip go (and after the history moved records about).
TEST(NullAudioBackend, ARecordNamesItsClipAfterTheClipIsDroppedElsewhere) {
  engine::NullAudioBackend backend;
  backend.SetHistoryLimit(2);
  {
    // The handle ends with this block, leaving the backend to keep the clip alive. The name is too
    // long for a std::string to hold inside itself, so a reference to freed text would not go
    // unnoticed as easily.
    auto clip = engine::AudioClip::Silent("Sound/a-name-longer-than-a-short-string", 0.1);
    backend.Play(clip, 1, true);  // a loop: never forgotten
  }
  const auto shot = engine::AudioClip::Silent("Sound/shot", 0.1);
  // Eight shots against a limit of 2 force the history to drop records and move the loop's.
  for (int i = 0; i < 8; ++i) {
    backend.Update(i * 1.0);
    backend.Play(shot, 1, false);
  }
  EXPECT_EQ(backend.plays().front().clip, "Sound/a-name-longer-than-a-short-string");
  EXPECT_EQ(backend.PlayCount("Sound/a-name-longer-than-a-short-string"), 1);
}
