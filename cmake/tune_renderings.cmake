# SPDX-License-Identifier: MIT
# The game's MIDI tunes rendered once, by the build, into the MP3 files that
# both hosts play: FluidSynth with a General MIDI soundfont, then LAME
# (tools/render-tune). A rendering lies beside its tune and is named like it,
# with .mp3 for .mid, as the hosts' tune_rendering expects. It is made again
# when its tune, the soundfont or the tool changes.
set(PYONK_SOUNDFONT /usr/share/sounds/sf2/TimGM6mb.sf2 CACHE FILEPATH
    "The General MIDI soundfont that the tunes are rendered with")
if(NOT EXISTS ${PYONK_SOUNDFONT})
  message(FATAL_ERROR "No soundfont at ${PYONK_SOUNDFONT}: install timgm6mb-soundfont (tools/setup play)")
endif()

# Renders every MIDI tune into `directory` and adds the files to the list
# named by `outputs`.
function(pyonk_render_tunes directory outputs)
  set(tool ${PROJECT_SOURCE_DIR}/tools/render-tune)
  set(rendered)
  # The loudness of each tune is set here, once: the game music at
  # FluidSynth's gain 0.5, where its loudest chords stay clear of clipping;
  # the winning tune brought to 0.9 dB below full scale, level with the
  # recorded losing tune.
  foreach(tune pyonkgame2:--gain=0.5 pyonkgame3:--peak-db=-0.9)
    string(REPLACE ":" ";" tune ${tune})
    list(GET tune 0 name)
    list(GET tune 1 loudness)
    set(midi ${PROJECT_SOURCE_DIR}/assets/${name}.mid)
    add_custom_command(OUTPUT ${directory}/${name}.mp3
      COMMAND ${CMAKE_COMMAND} -E make_directory ${directory}
      COMMAND /usr/bin/python3 ${tool} --soundfont ${PYONK_SOUNDFONT} --midi ${midi} --out ${directory}/${name}.mp3
              ${loudness}
      DEPENDS ${tool} ${midi} ${PYONK_SOUNDFONT}
      COMMENT "Rendering ${name}.mid"
      VERBATIM)
    list(APPEND rendered ${directory}/${name}.mp3)
  endforeach()
  set(${outputs} ${${outputs}} ${rendered} PARENT_SCOPE)
endfunction()
