# Court documents: the folder listing, the classification's checks and texts,
# the seizure calculator (engine), and the view's document and seizure commands.
korvath_add_test(NAME court_listing_tests LABEL plugins SOURCES tests/court_listing_test.cpp
  LIBS siltra_engine Brennic)
korvath_add_test(NAME court_seizure_tests LABEL plugins SOURCES tests/court_seizure_test.cpp
  LIBS siltra_engine Brennic)
