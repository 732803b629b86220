# The letter wheel: its letters, the line that follows the finger, the spelled-word box and its builder.
target_sources(quabon_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/letter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/letter_spawner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/letter_spawner_feedback.cpp
  ${CMAKE_CURRENT_LIST_DIR}/line_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wheel_builder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wheel_geometry.cpp
)
