#pragma once
// Things the car picks up along the level: coins (paid into the run, twice their face value)
// and fuel canisters (a full tank). Both are trigger objects that only count while a run is
// playing, play their clip through the sound manager, then float up and fade out.
#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace rl {

class AudioClip;
class Collider2D;

class CoinController : public ComponentT<CoinController> {
 public:
  // Raised with the coin's face value; the run controller applies its multiplier.
  static inline Event<int32_t> OnCoinPicked;

  int32_t GetNominal() const { return _nominal; }
  bool used() const { return _used; }

  void OnTriggerEnter2D(Collider2D& other) override;

  bool _used = false;
  int32_t _nominal = 5;
  std::shared_ptr<AudioClip> _pickSound;
};

class FuelTankController : public ComponentT<FuelTankController> {
 public:
  bool used() const { return _used; }

  void OnTriggerEnter2D(Collider2D& other) override;

  bool _used = false;
  std::shared_ptr<AudioClip> _pickSound;
};

}  // namespace rl
