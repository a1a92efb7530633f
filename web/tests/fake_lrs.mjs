// A small LMS side of cmi5 launches over HTTP on the loopback: the fetch URL
// that hands out a launch's token once, and a record store (LRS) that keeps
// the statements, the state documents and the learner preferences, checks
// the token, the actor and the registration of every request as an LMS's
// proxy does, and can be told to refuse or not to answer.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

export const kContextTemplate = {
  contextActivities: { grouping: [{ id: 'https://example.test/units/player', objectType: 'Activity' }] },
  extensions: { 'https://w3id.org/xapi/cmi5/context/extensions/sessionid': 'session-1' },
};

const kTypes = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.json': 'application/json' };

// With `site`, also serves that folder's files, as an LMS serves a unit's
// package beside its record store, and the LMS's return page.
export async function fakeLrs({ site = null } = {}) {
  const statements = [];   // as received, in order, with the registration and session they came in
  const states = new Map();  // "stateId|activityId|agent|registration" -> JSON text
  const profiles = new Map();  // "profileId|agent" -> JSON text
  const tokens = new Map();  // token -> its launch
  const launches = new Map();  // fetch path -> launch
  const problems = [];  // what a request did wrong
  let nextLaunch = 0;
  // What the fetch URL answers instead of a token (a status, or 'no token'),
  // and what the LRS does with a statement, by its verb: 'refuse' or 'hang'.
  const trouble = { fetch: null, statements: new Map() };

  const server = http.createServer((request, response) => {
    const chunks = [];
    request.on('data', (chunk) => chunks.push(chunk));
    request.on('end', () => answer(request, Buffer.concat(chunks).toString(), response));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const base = `http://127.0.0.1:${server.address().port}/`;

  function reply(response, status, body = '') {
    response.writeHead(status, { 'Content-Type': 'application/json' });
    response.end(typeof body === 'string' ? body : JSON.stringify(body));
  }
  function problem(response, text) {
    problems.push(text);
    reply(response, 400, { error: text });
  }

  function answer(request, body, response) {
    const url = new URL(request.url, base);
    if (site && request.method === 'GET' && !url.pathname.startsWith('/xapi/')) return serveFile(url, response);
    if (url.pathname.startsWith('/fetch/')) {
      const launch = launches.get(url.pathname);
      if (trouble.fetch === 'no token') return reply(response, 200, { 'error-code': '2', 'error-text': 'refused' });
      if (trouble.fetch) return reply(response, trouble.fetch);
      if (request.method !== 'POST') return problem(response, `${request.method} of the fetch URL`);
      if (!launch || launch.fetched) return reply(response, 200, { 'error-code': '1', 'error-text': 'used' });
      launch.fetched = true;
      const token = `token-${launch.number}`;
      tokens.set(token, launch);
      return reply(response, 200, { 'auth-token': token });
    }
    const launch = tokens.get((request.headers.authorization || '').replace(/^Basic /, ''));
    if (!launch) return reply(response, 401, { error: 'no token' });
    if (request.headers['x-experience-api-version'] !== '1.0.3') return problem(response, 'no xAPI version header');
    const agent = url.searchParams.get('agent');
    if (url.pathname === '/xapi/activities/state') {
      if (agent !== JSON.stringify(launch.actor)) return problem(response, 'state of another agent');
      if (url.searchParams.get('registration') !== launch.registration) return problem(response, 'state of another registration');
      if (url.searchParams.get('activityId') !== launch.activityId) return problem(response, 'state of another activity');
      const key = [url.searchParams.get('stateId'), launch.activityId, agent, launch.registration].join('|');
      if (request.method === 'GET') return states.has(key) ? reply(response, 200, states.get(key)) : reply(response, 404);
      if (url.searchParams.get('stateId') === 'LMS.LaunchData') return problem(response, 'LMS.LaunchData changed');
      if (request.method !== 'PUT' && request.method !== 'POST') return problem(response, `${request.method} of state`);
      states.set(key, body);
      return reply(response, 204);
    }
    if (url.pathname === '/xapi/agents/profile') {
      if (agent !== JSON.stringify(launch.actor)) return problem(response, 'profile of another agent');
      const key = `${url.searchParams.get('profileId')}|${agent}`;
      return profiles.has(key) ? reply(response, 200, profiles.get(key)) : reply(response, 404);
    }
    if (url.pathname === '/xapi/statements' && request.method === 'POST') {
      let received;
      try {
        received = JSON.parse(body);
      } catch (error) {
        return problem(response, 'statements that are not JSON');
      }
      for (const statement of Array.isArray(received) ? received : [received]) {
        const verb = statement.verb.id.split('/').pop();
        const wanted = trouble.statements.get(verb);
        if (wanted === 'hang') return;  // no answer, ever
        if (wanted === 'refuse') return reply(response, 403, { error: 'refused' });
        if (launch.terminated) return problem(response, `${verb} after terminated`);
        if (JSON.stringify(statement.actor) !== JSON.stringify(launch.actor)) return problem(response, 'another actor');
        if (statement.context?.registration !== launch.registration) return problem(response, 'another registration');
        if (verb === 'terminated') launch.terminated = true;
        statements.push({ ...statement, launch: launch.number });
      }
      return reply(response, 200, '[]');
    }
    return reply(response, 404);
  }
  function serveFile(url, response) {
    if (url.pathname === '/lms/returned.html') {
      response.writeHead(200, { 'Content-Type': 'text/html' });
      return response.end('<!DOCTYPE html><title>LMS</title><p>Back in the LMS.');
    }
    const file = path.join(site, path.normalize(decodeURIComponent(url.pathname)).replace(/^(\.\.[/\\])+/, ''));
    fs.readFile(file.endsWith('/') ? file + 'index.html' : file, (error, data) => {
      if (error) return reply(response, 404);
      response.writeHead(200, { 'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream' });
      return response.end(data);
    });
    return undefined;
  }

  return {
    statements,
    problems,
    trouble,
    // A launch of the unit with `launchData` (launch mode, mastery score,
    // return address, ...), in `registration`: its number and query string.
    launch({ registration = 'registration-1', launchData = {}, audioPreference = null } = {}) {
      const number = ++nextLaunch;
      const launch = { number, registration, actor: { objectType: 'Agent', account: { homePage: 'https://example.test', name: 'learner' } },
                       activityId: 'https://example.test/activities/unit-1', fetched: false, terminated: false };
      launches.set(`/fetch/${number}`, launch);
      const agent = JSON.stringify(launch.actor);
      states.set(['LMS.LaunchData', launch.activityId, agent, registration].join('|'), JSON.stringify({
        contextTemplate: kContextTemplate, launchMode: 'Normal', moveOn: 'CompletedOrPassed',
        returnURL: site ? base + 'lms/returned.html' : 'https://example.test/lms/course', ...launchData,
      }));
      if (audioPreference) {
        profiles.set(`cmi5LearnerPreferences|${agent}`, JSON.stringify({ languagePreference: 'en-US', audioPreference }));
      }
      const query = new URLSearchParams({
        endpoint: base + 'xapi', fetch: `${base}fetch/${number}`, actor: agent, registration,
        activityId: launch.activityId,
      });
      return { number, query: '?' + query.toString() };
    },
    // The unit's page launched as `launch(...)`'s query launches it.
    unitPage: (query) => base + 'index.html' + query,
    // The player's place kept in `registration`, or undefined.
    placeIn: (registration) => {
      for (const [key, text] of states) {
        if (key.startsWith('tessalum-progress|') && key.endsWith('|' + registration)) return JSON.parse(text).progress;
      }
      return undefined;
    },
    // The statements of one launch, by their verbs' last words.
    verbsOf: (number) => statements.filter((s) => s.launch === number).map((s) => s.verb.id.split('/').pop()),
    stop: () => new Promise((resolve) => {
      server.closeAllConnections();
      server.close(resolve);
    }),
  };
}
