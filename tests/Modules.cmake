# Test programs of the layers above the symbol engine (skipped until their library exists).
vantu_test(test_document document vantu_document)
vantu_test(test_designer designer vantu_designer)
vantu_test(test_app app vantu_app)
vantu_test(test_printing printing vantu_printing)
vantu_test(test_import import vantu_import)
