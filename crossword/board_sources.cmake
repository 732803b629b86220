# The crossword board, its cells, word matching and the stand-ins of the play screen's later parts.
target_sources(quabon_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ability_buttons.cpp
  ${CMAKE_CURRENT_LIST_DIR}/abilities_builder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/alien.cpp
  ${CMAKE_CURRENT_LIST_DIR}/background_sprite.cpp
  ${CMAKE_CURRENT_LIST_DIR}/board_builder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/extra_words.cpp
  ${CMAKE_CURRENT_LIST_DIR}/grid_button.cpp
  ${CMAKE_CURRENT_LIST_DIR}/grid_drawing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/grid_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/game_mode_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/grid_ui_script.cpp
  ${CMAKE_CURRENT_LIST_DIR}/in_game_effects.cpp
  ${CMAKE_CURRENT_LIST_DIR}/in_game_ui_script.cpp
  ${CMAKE_CURRENT_LIST_DIR}/level_one_guide.cpp
  ${CMAKE_CURRENT_LIST_DIR}/meteor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/meteor_shower.cpp
  ${CMAKE_CURRENT_LIST_DIR}/reward_popups_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rocket.cpp
  ${CMAKE_CURRENT_LIST_DIR}/saved_progress_restore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/solar_ray.cpp
  ${CMAKE_CURRENT_LIST_DIR}/struck_cell.cpp
  ${CMAKE_CURRENT_LIST_DIR}/word_matching.cpp
  ${CMAKE_CURRENT_LIST_DIR}/word_reveal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tutorial_script.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tutorial_builder.cpp
)
