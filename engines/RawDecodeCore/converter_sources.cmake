# The converter half of RawDecodeCore: the variable calculator and the gas tension
# exports, the .cnv and .ros writers, bottle scan ranges and DoRawDecode.
list(APPEND RAWDECODE_SOURCES
  raw_decode_options.cpp
  gas_tension.cpp
  variable_calculator.cpp
  sound_velocity_average.cpp
  sensor_lines.cpp
  cnv_writer.cpp
  bottle_ranges.cpp
  raw_decode_driver.cpp)
# The engine record carries the instrument-configuration head (cf_framework_core_con
# defines CASTFLOW_INSTRUMENT_CONFIG for everything that links it).
set(RAWDECODE_CONVERTER_LIBS
  cf_framework_core_con cf_setup_values cf_quantity cf_variables cf_cnvfile cf_profile cf_toolbox)
