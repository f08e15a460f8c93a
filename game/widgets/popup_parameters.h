#pragma once
// What one showing of a popup is about. Plain records; each popup acts only on the record
// type it expects. Catalogue records are copied in, so a popup never points into data that
// could go away while it is up.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/catalogue/car_info.h"
#include "game/catalogue/level_info.h"

namespace rl {

using CarInfoAction = std::function<void(const CarInfo&)>;
using LevelInfoAction = std::function<void(const LevelInfo&)>;

struct PopupParameters {
  virtual ~PopupParameters() = default;
};

struct LowMoneyPopupParameters : PopupParameters {
  explicit LowMoneyPopupParameters(int64_t delta) : Delta(delta) {}
  int64_t Delta = 0;
};

struct MessagePopupParameters : PopupParameters {
  MessagePopupParameters(std::string title, std::string message)
      : Title(std::move(title)), Message(std::move(message)) {}
  std::string Title;
  std::string Message;
};

struct OpenCarPopupParameters : PopupParameters {
  explicit OpenCarPopupParameters(CarInfo carToOpen) : CarToOpen(std::move(carToOpen)) {}
  OpenCarPopupParameters(CarInfoAction openCarCallback, CarInfoAction cancelCallback,
                         CarInfo carToOpen)
      : CarToOpen(std::move(carToOpen)),
        CancelCallback(std::move(cancelCallback)),
        OpenCarCallback(std::move(openCarCallback)) {}
  CarInfo CarToOpen;
  CarInfoAction CancelCallback;
  CarInfoAction OpenCarCallback;
};

struct OpenLevelPopupParameters : PopupParameters {
  explicit OpenLevelPopupParameters(LevelInfo levelToOpen)
      : LevelToOpen(std::move(levelToOpen)) {}
  OpenLevelPopupParameters(LevelInfoAction openLevelCallback, LevelInfoAction cancelCallback,
                           LevelInfo levelToOpen)
      : LevelToOpen(std::move(levelToOpen)),
        CancelCallback(std::move(cancelCallback)),
        OpenLevelCallback(std::move(openLevelCallback)) {}
  LevelInfo LevelToOpen;
  LevelInfoAction CancelCallback;
  LevelInfoAction OpenLevelCallback;
};

}  // namespace rl
