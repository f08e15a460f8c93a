#pragma once
// The one audio hub: an effects source, a music source, the two stored volumes, music that
// follows the scene group (menu or level) with a fade, the common button click, and named
// extra sources lent to components that need a voice of their own (the car's engine).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace rl {

class AudioClip;
class AudioSource;
class Scene;

enum class SoundType { Sfx = 0, Music = 1 };

using AudioClipPtr = std::shared_ptr<AudioClip>;

class SoundManager : public ComponentT<SoundManager> {
 public:
  static constexpr const char* kSfxVolumeKey = "SfxVolume";
  static constexpr const char* kMusicVolumeKey = "MusicVolume";

  static SoundManager* Instance();

  // Read from the store on every get; a set outside 0..1 (or NaN) is ignored.
  float SfxVolume() const;
  void SetSfxVolume(float value);
  float MusicVolume() const;
  void SetMusicVolume(float value);
  void ChangeVolume(SoundType soundType, float value);

  void PlaySFX(const AudioClipPtr& sfxSound);
  // Scaled under the sound volume: effects as loud as what made them (a landing's thud).
  void PlaySFX(const AudioClipPtr& sfxSound, float volumeScale);
  void PlayButtonClick();
  // An empty clip stops the music; otherwise the running change is replaced by one to `music`.
  void PlayMusic(const AudioClipPtr& music);

  AudioSource* CreateCustomSource(const std::string& id);
  void RemoveCustomSource(const std::string& id);

  AudioSource* sfxSource() const { return _sfxSource; }
  AudioSource* musicSource() const { return _musicSource; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void RemapRefs(const RefRemapper& r) override;

  // Set in the scene.
  Ref<AudioSource> _sfxSource;
  Ref<AudioSource> _musicSource;
  AudioClipPtr _buttonClickSound;
  std::vector<std::string> _menuScenesList;
  std::vector<AudioClipPtr> _menuMusicList;
  std::vector<std::string> _levelsScenesList;
  std::vector<AudioClipPtr> _levelsMusicList;
  // Where an empty list above comes from the first time its group plays: songs take a while
  // to make, so boot leaves them to a worker and to the moment they are first heard. A loader
  // may have none yet (the page makes songs between frames): it is asked again every frame
  // while its group's screen shows, and the music fades in once it has them.
  std::function<std::vector<AudioClipPtr>()> _menuMusicLoader;
  std::function<std::vector<AudioClipPtr>()> _levelsMusicLoader;

 private:
  static inline Ref<SoundManager> _instance;

  void UpdateVolumes();
  void OnSceneLoaded(Scene* scene);
  void PlayFromGroup(const std::vector<AudioClipPtr>& group);
  Routine ChangeMusic(AudioClipPtr music);

  enum class Group { None, Menu, Levels };
  // The group whose screen shows but whose loader had no songs yet.
  Transient<Group> _waitingFor;
  Transient<std::map<std::string, Ref<AudioSource>>> _customSources;
  Transient<RoutineHandle> _musicChange;
  Transient<EventToken> _sceneLoadedToken;
};

}  // namespace rl
