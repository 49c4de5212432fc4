#pragma once
// The kit's stored sounds, and the player behind them.

#include "engine/audio/audio_source.h"
#include "kit/base/storage/storage.h"

namespace dusk::kit {

class SoundController {
 public:
  /// Where in the asset packages the path of a clip starts.
  static constexpr std::string_view kFolder = "Match3/Sounds/";
  /// One effect more takes the source of the oldest.
  static constexpr size_t kMaxEffects = 16;
  /// Before the key of an audio event, in place of a clip's path.
  static constexpr std::string_view kEventPrefix = "event:/";

  /// To the audio service, when there is one.
  static void PostEvent(const std::string& key);
  /// When `path` starts with "event:/", posts the rest to the audio service and answers true.
  static bool PostIfEvent(std::string_view path);
  /// Loads a clip, which then stays loaded. One that is missing is logged once, and handed over empty.
  static Routine GetClip(std::string path, Callback<void(const Ref<AudioClip>&)> loaded);

  /// Loops it in place of the music that plays, unless it is that music.
  static void PlayMusic(const Ref<AudioClip>& clip);
  static float MusicVolumeMultiplier();
  static void SetMusicVolumeMultiplier(float multiplier);
  /// A silent source at full volume and normal pitch, for one effect.
  static AudioSource& NextEffectSource();
};

/// Changes how one playing of an effect sounds.
class SoundModifier : public Object, public ISerializable {
 public:
  virtual void Apply(AudioSource& source) const = 0;
};

/// A modifier that draws a value between two bounds from the main generator.
class SoundRangeModifier : public SoundModifier {
 public:
  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  float min = 0.9f;
  float max = 0.9f;

 protected:
  float Draw() const;
};

class SoundPitchModifier final : public SoundRangeModifier {
 public:
  void Apply(AudioSource& source) const override { source.SetPitch(Draw()); }
};

class SoundVolumeModifier final : public SoundRangeModifier {
 public:
  void Apply(AudioSource& source) const override { source.SetVolume(source.Volume() * Draw()); }
};

/// An item of the storage "Sounds". Its paths name clips, or after "event:/" events of the audio service.
class SoundBase : public Object, public ISerializable, public ISerializableID {
 public:
  static Storage<SoundBase>& GetStorage();

  virtual void Play() = 0;

  const std::string& ID() const override { return id_; }
  void SetID(std::string id) override { id_ = std::move(id); }
  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

 private:
  std::string id_;
};

class Music final : public SoundBase {
 public:
  void Play() override;
  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  std::string path;
};

class SoundEffect : public SoundBase {
 public:
  void Play() override;
  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  std::string path;
  std::vector<Ref<SoundModifier>> modifiers;

 protected:
  virtual std::string ChoosePath() const { return path; }
};

/// Plays one of its paths, drawn with the main generator.
class SoundShuffle final : public SoundEffect {
 public:
  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  std::vector<std::string> paths;

 private:
  std::string ChoosePath() const override;
};

}  // namespace dusk::kit
