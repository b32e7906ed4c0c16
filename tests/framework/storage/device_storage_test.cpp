/*
 * Checks the two device stores: one in memory, which keeps a value under its kind, and one on the
 * preferences, which turns a bool into a number and writes it to disk.
 */
#include "framework/storage/device_storage.h"

#include <gtest/gtest.h>

#include "platform/key_value_store.h"

namespace {

TEST(DeviceStorage, TheMemoryStoreAnswersOnlyInTheKindItWasGiven) {
  InMemoryStorage store;
  store.SetBool("sound", true);
  EXPECT_EQ(store.GetFloat("sound", 2.5f), 2.5f);
  EXPECT_EQ(store.GetString("sound"), "");
  EXPECT_TRUE(store.HasKey("sound") && store.GetBool("sound"));

  store.SetFloat("volume", 1);
  // The string replaces the number under the same key, so the float reads as its default, 0,
  // again.
  store.SetString("volume", "loud");
  EXPECT_EQ(store.GetFloat("volume"), 0);
  EXPECT_EQ(store.GetString("volume"), "loud");

  EXPECT_EQ(store.GetString("missing", "unknown"), "unknown");
  store.DeleteKey("missing");
  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("sound") || store.HasKey("volume"));
  EXPECT_FALSE(KeyValueStore::Preferences().HasKey("sound"));
}

TEST(DeviceStorage, ThePreferencesKeepABoolAsAWholeNumber) {
  PreferencesStorage store;
  // Any number but 0 should read as true; 5 stands for those.
  KeyValueStore::Preferences().SetInt("music", 5);
  EXPECT_TRUE(store.GetBool("music"));
  store.SetBool("music", false);
  EXPECT_EQ(KeyValueStore::Preferences().GetInt("music", -1), 0);
  // A second store opened on the same file sees the value, so it was saved without a separate
  // call.
  EXPECT_EQ(KeyValueStore(KeyValueStore::Preferences().FilePath()).GetInt("music", -1), 0) << "already on disk";
  EXPECT_EQ(store.GetString("missing"), "");
  EXPECT_EQ(store.GetString("missing", "unknown"), "unknown");
}

}  // namespace
