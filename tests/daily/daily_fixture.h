#pragma once

#include <gtest/gtest.h>

#include <string>

#include "../app/home_fixture.h"
#include "app/local_storage_manager.h"
#include "engine/instantiate.h"
#include "crossword/grid_ui_script.h"
#include "daily/daily_challenge_pop_up.h"
#include "daily/daily_challenge_timer.h"
#include "daily/daily_challenge_ui.h"
#include "daily/daily_lock.h"
#include "daily/milestone.h"
#include "daily/milestone_slider.h"
#include "daily/prize_script.h"

// A returning player past the daily unlock on the home screen, with the daily page at hand.
class DailyTest : public HomeTest {
protected:
    static constexpr int kLevel = 20;

    quabon::Daily_Challenge_UI& page() { return *menu->DailyUI; }
    void Wait(double seconds) { run->runner->RunSeconds(seconds); }
    void GoToDaily() {
        swiper().GoToSuitableMode(2, false, false);
        Wait(1.5);
    }
    void MoveClock(std::chrono::seconds by) {
        auto& clock = run->runner->clock();
        clock.SetUtcNow(clock.UtcNow() + by);
    }
    quabon::GridUIScript* Board() {
        return engine::FindObjectOfType<quabon::GridUIScript>().get();
    }
    // Every grid word of the level on the screen, sent as the wheel sends a released word.
    void FinishLevel() {
        auto* board = Board();
        ASSERT_TRUE(board);
        const auto words = board->gridWords;
        for (const auto& w : words) {
            if (board->levelCompleted()) break;
            board->SetFilledWord(w.word);
            board->FillTheWord();
            Wait(0.3);
        }
        ASSERT_TRUE(board->levelCompleted());
    }
    std::string Stored(const char* key) { return quabon::LocalStorageManager::GetString(key); }
    int StoredInt(const char* key) { return quabon::LocalStorageManager::GetInt(key); }
};
