# The result screen's arrivals as one table: each row is the stored state a level leaves ("-" where it
# stores nothing) and what the screen shows and stores for it, played by game_over.scenario.in as the
# end-to-end test scenario/level/game_over/<row>.
#
#              row               GameOver        Level Unlocked Earning TotalEarning Time
#                                panel     next  time text  earning text  TotalEarning after  UnlockedLevel after
set(GH_GAME_OVER_ROWS
  "newest_complete   LevelComplete   5  5   150  400         87   complete true  87_Sec  150_xp  550         6"
  "lower_level       LevelComplete   3  7   120  30          64   complete true  64_Sec  120_xp  150         7"
  "after_19          LevelComplete   19 19  90   -           12   complete true  12_Sec  90_xp   90          20"
  "last_level        LevelComplete   20 20  150  1000        140  complete false 140_Sec 150_xp  1150        21"
  "cash_limit        LevelComplete   6  6   150  2147483600  140  complete true  140_Sec 150_xp  2147483647  7"
  "crash             Crash           8  9   -    75          -    crash    false 0_Sec   0_xp    75          9"
  "time_up           TimeUp          4  4   0    260         0    timeUp   false 0_Sec   0_xp    260         4"
  "unknown_outcome   levelcomplete   2  2   150  10          99   none     false 99_Sec  150_xp  160         2"
  "no_outcome        -               -  -   -    -           -    none     false 0_Sec   0_xp    0           0"
)

function(gh_game_over_row row)
  string(REGEX REPLACE " +" ";" f "${row}")
  list(GET f 0 ROW)
  set(STORED "")
  set(keys "string;GameOver;int;Level;int;UnlockedLevel;int;Earning;int;TotalEarning;int;Time")
  foreach(i 1 2 3 4 5 6)
    list(GET f ${i} value)
    if(NOT value STREQUAL "-")
      math(EXPR k "(${i} - 1) * 2")
      math(EXPR n "${k} + 1")
      list(GET keys ${k} type)
      list(GET keys ${n} key)
      if(type STREQUAL "string")
        string(APPEND STORED "set string ${key} \"${value}\"\n")
      else()
        string(APPEND STORED "set int ${key} ${value}\n")
      endif()
    endif()
  endforeach()
  list(GET f 7 panel)
  foreach(p complete timeUp crash)
    string(TOUPPER ${p} name)
    if(panel STREQUAL p)
      set(${name} true)
    else()
      set(${name} false)
    endif()
  endforeach()
  list(GET f 8 NEXT)
  list(GET f 9 TIME_TEXT)
  list(GET f 10 EARNING_TEXT)
  list(GET f 11 TOTAL)
  list(GET f 12 UNLOCKED)
  string(REPLACE "_" " " TIME_TEXT "${TIME_TEXT}")
  string(REPLACE "_" " " EARNING_TEXT "${EARNING_TEXT}")
  string(STRIP "${STORED}" STORED)
  set(script ${CMAKE_CURRENT_BINARY_DIR}/e2e/level/game_over/${ROW}.scenario)
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/e2e/level/game_over.scenario.in ${script} @ONLY)
  add_test(NAME scenario/level/game_over/${ROW}
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY
      ${CMAKE_SOURCE_DIR}/scripts/run-scenario $<TARGET_FILE:goldenhour> ${script})
endfunction()

foreach(row IN LISTS GH_GAME_OVER_ROWS)
  gh_game_over_row("${row}")
endforeach()
