# Read by CTest after the discovered tests: the whole-game chain (the first run, the days, the
# climb to the top) and the days against the stand-in server take minutes under the sanitizers,
# so they are labelled and that pass leaves them out; the first run and the climb from its end
# still run there in the shorter whole-game run.
set_tests_properties("WholeGame.FromAFreshFolderThroughTheDaysToTheTopAndBackToTheTitle"
  "ServerDays.FromAFreshFolderThroughTheDaysToTheTopWithTheVideosWatched" PROPERTIES LABELS "long-run")
