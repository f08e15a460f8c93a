# The run's HUD and its windows build inside rl_run (included from game/run/CMakeLists.txt):
# the run controller builds and feeds the gauges, and the windows call the run back (pause,
# continue, restart, exit), so the two are one link unit while their folders stay apart.
target_sources(rl_run PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ui_gameplay_window_controller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_pause_window_controller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_fuel_level_controller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_tachometer_controller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_distance_controller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_coin_count_controller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_trip_controller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_reward_controller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_result_window_controller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_fuel_bar_look.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_run_pause_control.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hud_art.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stunt_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/run_hud_windows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/run_hud.cpp)
