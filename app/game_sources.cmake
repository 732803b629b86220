# The application shell's part of the game library.
target_sources(quabon_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ai_opponent_names.cpp
  ${CMAKE_CURRENT_LIST_DIR}/audio_manager_script.cpp
  ${CMAKE_CURRENT_LIST_DIR}/date_time_ticks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fire_game.cpp
  ${CMAKE_CURRENT_LIST_DIR}/game_manager_launch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/game_manager_profile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/game_manager_remote.cpp
  ${CMAKE_CURRENT_LIST_DIR}/game_manager_script.cpp
  ${CMAKE_CURRENT_LIST_DIR}/game_platform.cpp
  ${CMAKE_CURRENT_LIST_DIR}/game_session.cpp
  ${CMAKE_CURRENT_LIST_DIR}/level_manager_script.cpp
  ${CMAKE_CURRENT_LIST_DIR}/load_main_scene_after_splash.cpp
  ${CMAKE_CURRENT_LIST_DIR}/loading_animation_bar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/local_storage_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/remote_api.cpp
  ${CMAKE_CURRENT_LIST_DIR}/remote_settings_entries.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_loading.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_manageer_stand_in.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scenes/first_scene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scenes/game_scenes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scenes/in_game_screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scenes/loading_scene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scenes/main_scene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scenes/play_scenes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scenes/scene_parts.cpp
)
