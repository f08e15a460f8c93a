/*
 * Plays music by scene group, plays effects and keeps its sources at the stored volumes. A loaded
 * scene's name selects a group, whose list is filled by its loader if empty; PlayFromGroup then
 * picks a song and PlayMusic starts the routine that fades from the old one. If the loader has
 * nothing yet, the group is remembered and Update asks again. The volumes live in the key-value
 * store, and UpdateVolumes copies them to the sources after each change. Awake has to run first,
 * as it creates missing sources and subscribes to scene loads.
 */
#include "game/shell/sound_manager.h"

#include <algorithm>
#include <random>

#include "engine/app/scene_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/storage/key_value_store.h"

namespace rl {

namespace {
// Volume units per second of a music fade: 1 -> 0 takes half a second.
constexpr float kMusicFadeRate = 2.0f;

bool IsVolume(float v) { return v >= 0.0f && v <= 1.0f; }  // false for NaN too

std::mt19937& Rng() {
  static std::mt19937 rng{std::random_device{}()};
  return rng;
}
}  // namespace

// Creates the manager on demand, so callers need no null check. One made this way has no scene
// lists, loaders or click sound: it plays what it is given but starts no music by itself.
SoundManager* SoundManager::Instance() {
  if (!_instance) {
    GameObject* go = World::Get().CreateObject("SoundManager");
    go->AddComponent<SoundManager>();  // Awake registers it
  }
  return _instance;
}

// Sources already wired in are kept as they are; only a music source created here is set to loop.
void SoundManager::Awake() {
  DontDestroyOnLoad(gameObject());
  _instance = this;
  if (!_sfxSource) _sfxSource = gameObject()->AddComponent<AudioSource>();
  if (!_musicSource) {
    _musicSource = gameObject()->AddComponent<AudioSource>();
    _musicSource->loop = true;
  }
  _customSources->clear();
  UpdateVolumes();
  *_sceneLoadedToken =
      SceneManager::Get().sceneLoaded.Subscribe([this](Scene* s, LoadSceneMode) { OnSceneLoaded(s); });
}

void SoundManager::OnDestroy() {
  // The subscription captured `this`, so it must end before the component is gone.
  _sceneLoadedToken->Unsubscribe();
  for (auto& [id, source] : *_customSources)
    if (source) World::Get().Destroy(source->gameObject());
  _customSources->clear();
}

void SoundManager::RemapRefs(const RefRemapper& r) {
  r(_sfxSource);
  r(_musicSource);
}

float SoundManager::SfxVolume() const { return KeyValueStore::Main().GetFloat(kSfxVolumeKey, 1.0f); }
float SoundManager::MusicVolume() const {
  return KeyValueStore::Main().GetFloat(kMusicVolumeKey, 1.0f);
}

// The value is stored first because UpdateVolumes reads it back from the store.
void SoundManager::SetSfxVolume(float value) {
  if (!IsVolume(value)) return;
  KeyValueStore::Main().SetFloat(kSfxVolumeKey, value);
  UpdateVolumes();
}

void SoundManager::SetMusicVolume(float value) {
  if (!IsVolume(value)) return;
  KeyValueStore::Main().SetFloat(kMusicVolumeKey, value);
  UpdateVolumes();
}

void SoundManager::ChangeVolume(SoundType soundType, float value) {
  if (!IsVolume(value)) return;
  if (soundType == SoundType::Music)
    SetMusicVolume(value);
  else
    SetSfxVolume(value);
}

// This also sets the music source in the middle of a fade: a fade-out goes on down from the new
// level, and a fade-in ends because its target is reached.
void SoundManager::UpdateVolumes() {
  const float sfx = SfxVolume();
  if (_sfxSource) _sfxSource->volume = sfx;
  if (_musicSource) _musicSource->volume = MusicVolume();
  for (auto& [id, source] : *_customSources)
    if (source) source->volume = sfx;
}

void SoundManager::PlaySFX(const AudioClipPtr& sfxSound) { PlaySFX(sfxSound, 1.0f); }

void SoundManager::PlaySFX(const AudioClipPtr& sfxSound, float volumeScale) {
  if (!sfxSound || !_sfxSource) return;
  _sfxSource->PlayOneShot(sfxSound, volumeScale);
}

void SoundManager::PlayButtonClick() { PlaySFX(_buttonClickSound); }

void SoundManager::PlayMusic(const AudioClipPtr& music) {
  if (!_musicSource) return;
  // Two changes running together would both move the one source's volume and each start its own
  // track.
  _musicChange->Stop();
  if (!music) {
    // A fade still running would otherwise start its track again after the stop.
    _musicSource->Stop();
    // PlayFromGroup takes a clip that belongs to the group as a reason to do nothing, so one left
    // here would keep the music silent at the next scene of that group.
    _musicSource->clip = nullptr;
    return;
  }
  *_musicChange = StartRoutine(ChangeMusic(music));
}

// The clip is taken by value because the routine outlives the call: a reference could dangle after
// the first wait. At 60 frames a second each step is 2 / 60, about 0.033, so a fade from 1 takes
// about 30 frames and one from 0.5 about 15.
Routine SoundManager::ChangeMusic(AudioClipPtr music) {
  AudioSource* source = _musicSource;
  if (!source) co_return;
  if (source->isPlaying()) {
    // Scaled frame time: a paused run holds the fade where it is.
    while (true) {
      source->volume = mathf::MoveTowards(source->volume, 0, kMusicFadeRate * Time::deltaTime());
      if (source->volume <= 0) break;
      co_await NextFrame{};
      // `source` is a plain pointer, so after each wait the Ref is checked before it is used
      // again.
      if (!_musicSource) co_return;
    }
  }
  source->clip = music;
  source->Play();
  // After a fade-out this climbs from 0. If nothing was playing, the volume is usually at its
  // target already and the track starts at full level, unless Update set it to 0 first. The target
  // is read anew each frame, so a changed setting counts at once.
  while (source->volume < MusicVolume()) {
    co_await NextFrame{};
    if (!_musicSource) co_return;
    source->volume = mathf::MoveTowards(source->volume, MusicVolume(), kMusicFadeRate * Time::deltaTime());
  }
}

namespace {
// Fills the caller's list in place and returns that same list. Once it holds songs the loader is
// not called again; without a loader an empty list stays empty.
std::vector<AudioClipPtr>& Loaded(std::vector<AudioClipPtr>& list,
                                  const std::function<std::vector<AudioClipPtr>()>& loader) {
  if (list.empty() && loader) list = loader();
  return list;
}
}  // namespace

// The menu list is checked first, so a name in both lists counts as menu. Entering a group
// replaces any earlier wait, so songs that become ready late for the other group are not started
// over this one.
void SoundManager::OnSceneLoaded(Scene* scene) {
  if (!scene) return;
  const std::string& name = scene->name();
  auto holds = [&](const std::vector<std::string>& list) {
    return std::find(list.begin(), list.end(), name) != list.end();
  };
  // A scene of no group leaves the music, and a wait for it, alone.
  if (holds(_menuScenesList)) {
    *_waitingFor = Loaded(_menuMusicList, _menuMusicLoader).empty() ? Group::Menu : Group::None;
    PlayFromGroup(_menuMusicList);
  } else if (holds(_levelsScenesList)) {
    *_waitingFor = Loaded(_levelsMusicList, _levelsMusicLoader).empty() ? Group::Levels : Group::None;
    PlayFromGroup(_levelsMusicList);
  }
}

void SoundManager::Update() {
  if (*_waitingFor == Group::None) return;
  const bool menu = *_waitingFor == Group::Menu;
  auto& list = menu ? Loaded(_menuMusicList, _menuMusicLoader) : Loaded(_levelsMusicList, _levelsMusicLoader);
  if (list.empty()) return;
  *_waitingFor = Group::None;
  // The screen has shown in silence (or to the last screen's music, which fades out first):
  // its own music comes in gently rather than all at once.
  if (_musicSource && !_musicSource->isPlaying()) _musicSource->volume = 0;
  PlayFromGroup(list);
}

void SoundManager::PlayFromGroup(const std::vector<AudioClipPtr>& group) {
  if (group.empty() || !_musicSource) return;
  // Staying inside a group (menu to menu, restarting a level) keeps the track going.
  if (std::find(group.begin(), group.end(), _musicSource->clip) != group.end()) return;
  // Both ends are included, so three songs give 0 to 2. The empty check above matters here too:
  // size() - 1 on an empty list would wrap to a huge index.
  std::uniform_int_distribution<size_t> pick(0, group.size() - 1);
  PlayMusic(group[pick(Rng())]);
}

// Asking twice for one id returns the same source, so components that need separate voices must
// use different ids. The source sits on a child of this object, and the manager destroys it.
AudioSource* SoundManager::CreateCustomSource(const std::string& id) {
  auto it = _customSources->find(id);
  if (it != _customSources->end()) {
    if (it->second) return it->second;
    _customSources->erase(it);  // its object was destroyed behind our back
  }
  GameObject* child = gameObject()->CreateChild("AudioSource_" + id);
  child->transform().SetLocalPosition(Vec3(0, 0, 0));
  auto* source = child->AddComponent<AudioSource>();
  // Later changes arrive through the map in UpdateVolumes, but a new source needs the current
  // level now.
  source->volume = SfxVolume();
  (*_customSources)[id] = source;
  return source;
}

void SoundManager::RemoveCustomSource(const std::string& id) {
  auto it = _customSources->find(id);
  if (it == _customSources->end()) return;
  // Copied before the erase, which makes `it` invalid.
  Ref<AudioSource> source = it->second;
  _customSources->erase(it);
  if (!source) return;
  GameObject* go = source->gameObject();
  // Switched off first, so the object is already inactive whenever the destruction takes effect.
  go->SetActive(false);
  World::Get().Destroy(go);
}

}  // namespace rl
