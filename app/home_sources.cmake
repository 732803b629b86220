# The home screen: main menu, page navigator, screen utilities and the main scene's texts.
target_sources(quabon_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/exit_game.cpp
  ${CMAKE_CURRENT_LIST_DIR}/house_ad_destination.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ignore_dragging.cpp
  ${CMAKE_CURRENT_LIST_DIR}/localization_in_game.cpp
  ${CMAKE_CURRENT_LIST_DIR}/localization_in_main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/paging_controller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/player_picture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/safe_area_solution.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_manageer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/no_internet_connection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_manageer_career.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_manageer_menu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_manageer_tutorials.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scenes/home_parts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scenes/custom_built_panel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_manageer_social.cpp
)
