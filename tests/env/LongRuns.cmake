# Read by CTest after the discovered tests: the whole-game chain (the first run, the days, the
# climb to the top) takes minutes under the sanitizers, so it is labelled and that pass leaves it
# out; the first run and the climb from its end still run there in the shorter whole-game run.
set_tests_properties("WholeGame.FromAFreshFolderThroughTheDaysToTheTopAndBackToTheTitle" PROPERTIES LABELS "long-run")
