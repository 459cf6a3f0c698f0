-- Run by scripts/test-in-ardour, as `ardour.lua save FOLDER` and then `ardour.lua reopen FOLDER`.

local step, folder = arg[1], arg[2]
local NUM_AUTOMATABLE = 125

-- The plug-in's own automatable parameters, each with a position of its own. The wrapper's come after them.
local function for_each_parameter(track, visit)
    local insert = track:nth_plugin(0)
    assert(not insert:isnil() and insert:name() == "Tarvo", "the track has no Tarvo")
    for index = 0, NUM_AUTOMATABLE - 1 do
        visit(insert, index, (index * 37 % 97 + 1) / 100)
    end
end

local function let_audio_run()
    ARDOUR.LuaAPI.usleep(1000000)
end

if step == "save" then
    assert(create_session(folder, "project", 48000), "cannot create the project")
    local tarvo = ARDOUR.LuaAPI.new_plugin_info("Tarvo", ARDOUR.PluginType.VST3)
    assert(not tarvo:isnil(), "Ardour does not list Tarvo")
    local track = Session:new_midi_track(
        ARDOUR.ChanCount(ARDOUR.DataType("midi"), 1), ARDOUR.ChanCount(ARDOUR.DataType("audio"), 2), true, tarvo, nil,
        nil, 1, "Synth", ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true):front()

    for_each_parameter(track, function(insert, index, position)
        assert(ARDOUR.LuaAPI.set_processor_param(insert, index, position), "cannot set parameter " .. index)
    end)
    let_audio_run()
    assert(Session:save_state("", false, false, false, false, false) == 0, "cannot save the project")
    close_session()
    print("Saved the project")
else
    assert(load_session(folder, "project"), "cannot open the project")
    let_audio_run()
    for_each_parameter(Session:route_by_name("Synth"), function(insert, index, position)
        local found, ok = ARDOUR.LuaAPI.get_processor_param(insert, index)
        assert(ok and math.abs(found - position) < 1e-4, ("parameter %d is %f, not %f"):format(index, found, position))
    end)
    close_session()
    print("Recalled " .. NUM_AUTOMATABLE .. " parameters")
end
